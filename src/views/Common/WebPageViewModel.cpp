/*
 * Stores a URL and opens it through a share sheet, the shared one by default; open parses the text
 * strictly and returns what openLink returns.
 */
#include "views/Common/WebPageViewModel.h"

#include "views/Common/ActivityViewModel.h"

#include <QUrl>

WebPageViewModel::WebPageViewModel(QObject *parent)
    : WebPageViewModel(ActivityViewModel::sharedSheet(), parent)
{
}

WebPageViewModel::WebPageViewModel(ShareSheet &shareSheet, QObject *parent)
    : QObject(parent)
    , m_shareSheet(shareSheet)
{
}

void WebPageViewModel::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

bool WebPageViewModel::open()
{
    return m_shareSheet.openLink(QUrl(m_url, QUrl::StrictMode));
}
