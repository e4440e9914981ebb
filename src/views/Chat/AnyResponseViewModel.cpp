/*
 * Backs one answer row in QML. The text and the first-message flag are its inputs, and title,
 * subtitle, body, word count, form and caption are read from a cached Parts. The cache is taken
 * from PreparedAnswerParts when the worker already produced it, worked out here otherwise, and
 * cleared whenever the text changes. The action methods give haptic feedback, set the sheet flags
 * and log events.
 */
#include "views/Chat/AnyResponseViewModel.h"

#include "common/LocalizedText.h"
#include "common/Logger.h"
#include "formulo/AnswerRows.h"
#include "views/Chat/AnswerText.h"
#include "views/Chat/CopyResponse.h"
#include "views/Chat/PreparedAnswerParts.h"
#include "views/Common/HapticFeedback.h"

#include <QGuiApplication>

AnyResponseViewModel::AnyResponseViewModel(QObject *parent)
    : QObject(parent)
{
}

void AnyResponseViewModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    // Clearing the cache makes the next read derive parts for the new text; form is notified too,
    // since it follows the word count.
    m_derived.reset();
    emit textChanged();
    emit formChanged();
}

void AnyResponseViewModel::setFirstMessage(bool isFirstMessage)
{
    if (m_isFirstMessage == isFirstMessage)
        return;
    m_isFirstMessage = isFirstMessage;
    emit isFirstMessageChanged();
    // The form depends on the flag, because a first message is always a bubble.
    emit formChanged();
}

AnyResponseViewModel::Form AnyResponseViewModel::form() const
{
    // A first message skips the word count, so no parts are worked out just to pick its form.
    switch (AnswerText::formForWordCount(m_isFirstMessage ? 0 : wordCount(), m_isFirstMessage)) {
    case AnswerText::Form::bubble:
        return Bubble;
    case AnswerText::Form::card:
        return Card;
    case AnswerText::Form::preview:
        return Preview;
    }
    // Reached only for a value outside the enum.
    return Bubble;
}

QString AnyResponseViewModel::answerTitleValue(const QString &after) const
{
    return AnswerText::answerTitleValue(m_text, after);
}

const AnswerText::Parts &AnyResponseViewModel::derived() const
{
    if (!m_derived) {
        // An arriving or reopened answer had its parts worked out on the worker.
        std::optional<AnswerText::Parts> prepared = PreparedAnswerParts::take(m_text);
        // take is looked up by the exact text; on a miss the parts are worked out here on the
        // calling thread.
        m_derived = prepared ? std::move(*prepared) : AnswerText::parts(m_text);
    }
    return *m_derived;
}

QString AnyResponseViewModel::title() const
{
    return derived().title;
}

QString AnyResponseViewModel::subtitle() const
{
    return derived().subtitle;
}

QString AnyResponseViewModel::answerBodyText() const
{
    return derived().bodyText;
}

bool AnyResponseViewModel::bodyLaidOutOnWorker() const
{
    // Compares the body's length in UTF-16 units against the renderer's limit for laying out on
    // the spot.
    return derived().bodyText.size() > Formulo::AnswerRows::longestLaidOutOnTheSpot;
}

int AnyResponseViewModel::wordCount() const
{
    return derived().wordCount;
}

QString AnyResponseViewModel::previewCaption() const
{
    return LocalizedText::Chat::previewText(wordCount());
}

void AnyResponseViewModel::setShowDetailedEssay(bool show)
{
    // Setting the same value emits nothing, so bindings are not re-run.
    if (m_showDetailedEssay == show)
        return;
    m_showDetailedEssay = show;
    emit showDetailedEssayChanged();
}

void AnyResponseViewModel::setShowShareSheet(bool show)
{
    if (m_showShareSheet == show)
        return;
    m_showShareSheet = show;
    emit showShareSheetChanged();
}

void AnyResponseViewModel::copy()
{
    copyResponse(answerBodyText());
}

void AnyResponseViewModel::share()
{
    // Sharing only raises the flag; the share sheet itself is shown by whatever binds to
    // showShareSheet.
    HapticFeedback::selection().selectionChanged();
    setShowShareSheet(true);
    Logger::logEvent(QStringLiteral("response_shared"));
}

void AnyResponseViewModel::readMore()
{
    HapticFeedback::selection().selectionChanged();
    setShowDetailedEssay(true);
    Logger::logEvent(QStringLiteral("read_more_button_clicked"));
}

void AnyResponseViewModel::openFromCaption()
{
    HapticFeedback::selection().selectionChanged();
    // The same as readMore without logging the event.
    setShowDetailedEssay(true);
}
