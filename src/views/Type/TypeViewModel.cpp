/*
 * Turns taps on task tiles into navigation signals. The integer from the view is checked against
 * the category range first. A checked category is either served as a property map for its tile or
 * selected. Selecting gives a haptic, emits promptSelected or scanTapped depending on whether the
 * category opens a chat, and logs new_conversation_started. The tutor has its own entry.
 */
#include "views/Type/TypeViewModel.h"

#include "common/Logger.h"
#include "views/Common/HapticFeedback.h"

#include <optional>

namespace {

void logNewConversation(CategoryModel category)
{
    Logger::logEvent(QStringLiteral("new_conversation_started"),
                     QMap<QString, QString>{{QStringLiteral("type"), TypeViewModel::eventValue(category)}});
}

// A value that names no tile is a mistake of the view: it does nothing.
std::optional<CategoryModel> categoryFrom(int value)
{
    // Only values from maths to tutor inclusive pass; anything else logs a warning and gives
    // nothing.
    if (value < CategoryModel::maths || value > CategoryModel::tutor) {
        qWarning("No task category %d", value);
        return std::nullopt;
    }
    return CategoryModel(static_cast<CategoryModel::Value>(value));
}

} // namespace

TypeViewModel::TypeViewModel(QObject *parent)
    : QObject(parent)
{
}

QString TypeViewModel::eventValue(CategoryModel category)
{
    // The text category is logged as "text_scan"; every other category is logged under its raw
    // value.
    if (category == CategoryModel::text)
        return QStringLiteral("text_scan");
    return category.rawValue();
}

bool TypeViewModel::opensChat(CategoryModel category)
{
    // Categories that go to a chat give true; maths, text and quizzes lead to a scan.
    switch (category) {
    case CategoryModel::rewrite:
    case CategoryModel::essay:
    case CategoryModel::summary:
    case CategoryModel::other:
    case CategoryModel::tutor:
        return true;
    case CategoryModel::maths:
    case CategoryModel::text:
    case CategoryModel::quizzes:
        return false;
    }
    Q_UNREACHABLE();
}

QVariantMap TypeViewModel::category(int category) const
{
    const auto model = categoryFrom(category);
    if (!model)
        return {};
    // at(0) and at(1) require the category's gradient to have at least two colours.
    const QList<ColorResource> gradient = model->gradientColors();
    return {
        {QStringLiteral("rawValue"), model->rawValue()},
        {QStringLiteral("title"), model->title()},
        {QStringLiteral("icon"), model->icon().name},
        {QStringLiteral("color"), model->color().name},
        {QStringLiteral("gradientStart"), gradient.at(0).name},
        {QStringLiteral("gradientEnd"), gradient.at(1).name},
    };
}

void TypeViewModel::selectCategory(int category)
{
    const auto model = categoryFrom(category);
    if (!model)
        return;
    HapticFeedback::selection().selectionChanged();
    // Both signals carry the view's raw integer, not the model.
    if (opensChat(*model))
        emit promptSelected(category);
    else
        emit scanTapped(category);
    // The event is logged after the signal, using eventValue's name.
    logNewConversation(*model);
}

void TypeViewModel::selectTutor()
{
    // There is no range check here, and the event is always logged as tutor.
    HapticFeedback::selection().selectionChanged();
    emit tutorTapped();
    logNewConversation(CategoryModel::tutor);
}
