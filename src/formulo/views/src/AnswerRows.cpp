/*
 * Exposes a laid-out answer as a list model whose rows each hand QML a reference into one shown
 * layout. The setters feed the answer text and layout options through assign, componentComplete
 * hooks the attached LaTeX settings, and refresh chooses between a cached layout, one made on the
 * spot, or a deferred prepareRequested that asks AnswerLayouts to prepare it. The requested
 * options and text record what was last asked for, so a late result is shown only while it still
 * matches. show resets the model only when the layout pointer differs.
 */
#include "formulo/AnswerRows.h"

#include "formulo/AnswerLayouts.h"
#include "formulo/LaTeXSettings.h"
#include "formulo/ViewFont.h"

namespace Formulo {

AnswerRows::AnswerRows(QObject *parent) : QAbstractListModel(parent) {}

void AnswerRows::setText(const QString &text)
{
    assign(answer, text);
}

void AnswerRows::setWidth(qreal width)
{
    assign(options.width, width);
}

void AnswerRows::setFontSize(qreal fontSize)
{
    assign(options.fontSize, fontSize);
}

void AnswerRows::setColor(const QColor &color)
{
    assign(options.color, color);
}

void AnswerRows::setLinkColor(const QColor &color)
{
    assign(options.linkColor, color);
}

void AnswerRows::setMaxHeight(qreal maxHeight)
{
    assign(options.maxHeight, maxHeight);
}

void AnswerRows::setActive(bool active)
{
    assign(isActive, active);
}

void AnswerRows::setLayOutAtOnce(bool layOutAtOnce)
{
    assign(atOnce, layOutAtOnce);
}

void AnswerRows::setLayOutOnWorker(bool layOutOnWorker)
{
    assign(onWorker, layOutOnWorker);
}

QFont AnswerRows::font() const
{
    return textFont(viewFont(options.fontSize));
}

// The item's own options with five fields taken from the attached rendering settings, which
// override whatever options held for them.
AnswerLayoutOptions AnswerRows::layoutOptions() const
{
    const RenderingSettings settings = LaTeXSettingsAttached::settingsFor(this);
    AnswerLayoutOptions laidOut = options;
    laidOut.imageRenderingMode = settings.imageRenderingMode;
    laidOut.errorMode = settings.errorMode;
    laidOut.unencodeHTML = settings.unencodeHTML;
    laidOut.parsingMode = settings.parsingMode;
    laidOut.processEscapes = settings.processEscapes;
    return laidOut;
}

void AnswerRows::componentComplete()
{
    complete = true;
    connect(LaTeXSettingsAttached::of(this), &LaTeXSettingsAttached::changed, this, &AnswerRows::refresh);
    refresh();
}

void AnswerRows::refresh()
{
    if (!complete)
        return;
    const AnswerLayoutOptions wanted = layoutOptions();
    // Forgetting the request when inactive or without a width means a later refresh with the same
    // inputs is not skipped by the equality check below.
    if (!isActive || wanted.width <= 0) {
        requested.reset();
        show(nullptr);
        return;
    }
    // Same options and text as last asked: the layout is already shown or on its way.
    if (requested == wanted && requestedText == answer)
        return;
    requested = wanted;
    requestedText = answer;
    if (std::shared_ptr<const AnswerLayout> made = AnswerLayouts::find(answer, wanted)) {
        show(std::move(made));
    } else if (atOnce || (!onWorker && answer.size() <= longestLaidOutOnTheSpot)) {
        show(AnswerLayouts::makeNow(answer, wanted));
    } else {
        show(nullptr);
        // Asked for once the inputs have settled: a view's width often comes
        // in steps while it is made, and a long layout is not started for each.
        QMetaObject::invokeMethod(this, &AnswerRows::prepareRequested, Qt::QueuedConnection);
    }
}

void AnswerRows::prepareRequested()
{
    // Nothing to do if an inactive refresh cleared the request, or a layout was shown since the
    // queued call was posted.
    if (!requested || shown)
        return;
    if (std::shared_ptr<const AnswerLayout> made = AnswerLayouts::find(requestedText, *requested)) {
        show(std::move(made));
        return;
    }
    // The callback captures the request by value and shows its result only while it is still the
    // current request, so a layout finished for a width since replaced is dropped.
    AnswerLayouts::prepare(requestedText, *requested, this, [this, wanted = *requested, text = requestedText] {
        if (requested == wanted && requestedText == text)
            show(AnswerLayouts::find(text, wanted));
    });
}

void AnswerRows::show(std::shared_ptr<const AnswerLayout> layout)
{
    // Compared by pointer: the same layout object causes no model reset.
    if (layout == shown)
        return;
    beginResetModel();
    shown = std::move(layout);
    endResetModel();
    emit layoutChanged();
}

int AnswerRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AnswerRows::data(const QModelIndex &index, int role) const
{
    // Only AnswerRowRole carries data; other roles and out-of-range rows give an empty QVariant.
    if (!index.isValid() || index.row() >= count() || role != AnswerRowRole)
        return {};
    return QVariant::fromValue(AnswerRowRef{shown, index.row()});
}

QHash<int, QByteArray> AnswerRows::roleNames() const
{
    return {{AnswerRowRole, "answerRow"}};
}

} // namespace Formulo
