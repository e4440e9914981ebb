/*
 * Backs the full-answer screen. The title, subtitle and body setters all raise one contentChanged
 * signal, and the view then re-reads the derived shown subtitle, word count and reading time. Copy
 * hands the body to the shared copy action. Share raises the share-sheet flag, then gives a haptic
 * impact and logs the share.
 */
#include "views/Chat/DetailedResponseViewModel.h"

#include "common/Logger.h"
#include "utils/StringExtensions.h"
#include "views/Chat/AnswerText.h"
#include "views/Chat/CopyResponse.h"
#include "views/Common/HapticFeedback.h"

#include <QGuiApplication>

DetailedResponseViewModel::DetailedResponseViewModel(QObject *parent)
    : QObject(parent)
{
}

void DetailedResponseViewModel::setTitle(const QString &title)
{
    // An unchanged value emits nothing, so the view does not re-read the derived properties for
    // nothing.
    if (m_title == title)
        return;
    m_title = title;
    emit contentChanged();
}

void DetailedResponseViewModel::setSubtitle(const QString &subtitle)
{
    if (m_subtitle == subtitle)
        return;
    m_subtitle = subtitle;
    emit contentChanged();
}

void DetailedResponseViewModel::setTextBody(const QString &textBody)
{
    if (m_textBody == textBody)
        return;
    m_textBody = textBody;
    emit contentChanged();
}

QString DetailedResponseViewModel::shownSubtitle() const
{
    return capitalized(m_subtitle);
}

int DetailedResponseViewModel::wordCount() const
{
    return numberOfWords(m_textBody);
}

int DetailedResponseViewModel::readingTime() const
{
    // Built on the word count, so the reading time always follows the body.
    return AnswerText::readingTime(wordCount());
}

void DetailedResponseViewModel::setShowingShareSheet(bool showing)
{
    if (m_isShowingShareSheet == showing)
        return;
    m_isShowingShareSheet = showing;
    emit isShowingShareSheetChanged();
}

void DetailedResponseViewModel::copy()
{
    copyResponse(m_textBody);
}

void DetailedResponseViewModel::share()
{
    setShowingShareSheet(true);
    HapticFeedback::impact().impactOccurred();
    Logger::logEvent(QStringLiteral("response_shared"));
}
