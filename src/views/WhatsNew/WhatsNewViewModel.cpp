/*
 * Backs the two what's-new pages. Each string and the picture are picked by comparing the current
 * page with the home-screen page, so any other page shows the tutor content. advance() moves
 * through the fixed page list with currentIndex() and setPage(), and past the last page emits
 * dismissRequested() instead. The storage reference is only held and handed out.
 */
#include "views/WhatsNew/WhatsNewViewModel.h"

#include "common/LocalizedText.h"
#include "common/Logger.h"
#include "views/Common/HapticFeedback.h"

WhatsNewViewModel::WhatsNewViewModel(StoragePublisher<QString> &whatsNewStorage, QObject *parent)
    : QObject(parent)
    , m_whatsNewStorage(whatsNewStorage)
{
}

void WhatsNewViewModel::setPage(WhatsNewPage page)
{
    // Returning early on an unchanged page keeps pageChanged from firing, so QML bindings on the
    // page-dependent properties are not re-evaluated for nothing.
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

int WhatsNewViewModel::currentIndex() const
{
    const qsizetype index = m_pages.indexOf(m_page);
    if (index < 0) {
        Logger::record(Logger::makeError(QString()));
        return 0;
    }
    return int(index);
}

QString WhatsNewViewModel::buttonTitle() const
{
    return m_page == WhatsNewPage::newHomeScreen ? LocalizedText::WhatsNew::Button::next()
                                                 : LocalizedText::WhatsNew::Button::gptIt();
}

QString WhatsNewViewModel::label() const
{
    return m_page == WhatsNewPage::newHomeScreen ? LocalizedText::WhatsNew::Home::subtitle()
                                                 : LocalizedText::WhatsNew::Tutor::subtitle();
}

QString WhatsNewViewModel::title() const
{
    return m_page == WhatsNewPage::newHomeScreen ? LocalizedText::WhatsNew::Home::title()
                                                 : LocalizedText::WhatsNew::Tutor::title();
}

QString WhatsNewViewModel::pageDescription() const
{
    return m_page == WhatsNewPage::newHomeScreen ? LocalizedText::WhatsNew::Home::description()
                                                 : LocalizedText::WhatsNew::Tutor::description();
}

QString WhatsNewViewModel::picture() const
{
    return m_page == WhatsNewPage::newHomeScreen ? QStringLiteral("WhatsNew/Home")
                                                 : QStringLiteral("WhatsNew/Tutor");
}

void WhatsNewViewModel::advance()
{
    HapticFeedback::selection().selectionChanged();
    // Example: on the tutor page the index is 1 and next is 2, which is not below the list's size
    // of 2, so dismissal is requested rather than a page change.
    const int next = currentIndex() + 1;
    if (next < m_pages.size())
        setPage(m_pages.at(next));
    else
        emit dismissRequested();
}

double WhatsNewViewModel::layoutFactor(double width, double height) const
{
    // Either dimension being too small decides first. Example: 300×800 gives 0.85 because the
    // width is under 310, 390×700 gives 0.9, and 390×844 gives 1.0.
    if (height < 590 || width < 310)
        return 0.85;
    return height >= 728 ? 1.0 : 0.9;
}
