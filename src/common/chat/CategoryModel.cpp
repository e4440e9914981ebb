/*
 * Maps each task-picker tile to its identifier, localized title, icon, accent colour and gradient.
 * Each is chosen by a switch over Value in which every case returns, so Q_UNREACHABLE is reached
 * only for a value outside the enum. allCases builds its list once, on the first call.
 */
#include "common/chat/CategoryModel.h"

#include "common/LocalizedText.h"
#include "common/chat/GradientPair.h"

namespace {

using Gradients = ColorResource::Gradients;
using Tint = ColorResource::Tint;

} // namespace

const QList<CategoryModel> &CategoryModel::allCases()
{
    // A function-local static is built once, even with concurrent first calls, and its order
    // follows the declaration order of Value.
    static const QList<CategoryModel> cases{maths, text, rewrite, essay, summary, other, quizzes, tutor};
    return cases;
}

QString CategoryModel::rawValue() const
{
    // These identifiers are the case names, so they differ from PromptType's raw values: there
    // maths is stored as "math" and quizzes as "quiz".
    switch (m_value) {
    case maths: return QStringLiteral("maths");
    case text: return QStringLiteral("text");
    case rewrite: return QStringLiteral("rewrite");
    case essay: return QStringLiteral("essay");
    case summary: return QStringLiteral("summary");
    case other: return QStringLiteral("other");
    case quizzes: return QStringLiteral("quizzes");
    case tutor: return QStringLiteral("tutor");
    }
    Q_UNREACHABLE();
}

QString CategoryModel::title() const
{
    namespace Titles = LocalizedText::PromptType;
    switch (m_value) {
    case maths: return Titles::mathPrompt();
    case text: return Titles::textScanPrompt();
    case rewrite: return Titles::rewritePrompt();
    case essay: return Titles::essayPrompt();
    case summary: return Titles::summaryPrompt();
    case other: return Titles::otherPrompt();
    case quizzes: return Titles::quizzesPrompt();
    case tutor: return Titles::tutorPrompt();
    }
    Q_UNREACHABLE();
}

const ImageResource &CategoryModel::icon() const
{
    using Category = ImageResource::Category;
    // The artwork is crossed against the tile names: text uses the scan icon and rewrite uses the
    // text icon.
    switch (m_value) {
    case maths: return Category::math();
    case text: return Category::scan();
    case rewrite: return Category::text();
    case essay: return Category::essay();
    case summary: return Category::summary();
    case other: return Category::askAnything();
    case quizzes: return Category::quizzes();
    case tutor: return Category::tutor();
    }
    Q_UNREACHABLE();
}

const ColorResource &CategoryModel::color() const
{
    switch (m_value) {
    case maths: return Tint::mango();
    // The primary foreground colour of the scheme in force, not "Tint/Primary".
    case text: return ColorResource::Label::primary();
    case rewrite: return Tint::sky();
    case essay: return Tint::nebula();
    case summary: return Tint::sunset();
    case other: return Tint::mint();
    case quizzes: return Tint::atlantis();
    case tutor: return Tint::aurora();
    }
    Q_UNREACHABLE();
}

QList<ColorResource> CategoryModel::gradientColors() const
{
    // Essay and tutor share the Aurora gradient although their colours differ (nebula and aurora);
    // text uses the Mono pair.
    switch (m_value) {
    case maths: return gradientPair<Gradients::Mango>();
    case text: return gradientPair<Gradients::Mono>();
    case rewrite: return gradientPair<Gradients::Sky>();
    case essay:
    case tutor: return gradientPair<Gradients::Aurora>();
    case summary: return gradientPair<Gradients::Sunset>();
    case other: return gradientPair<Gradients::Mint>();
    case quizzes: return gradientPair<Gradients::Atlantis>();
    }
    Q_UNREACHABLE();
}
