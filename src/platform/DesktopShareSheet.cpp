#include "platform/DesktopShareSheet.h"

#include "platform/WholeFile.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

DesktopShareSheet::DesktopShareSheet(QString fileName)
    : m_file(std::move(fileName))
{
}

void DesktopShareSheet::record(const QString &action, const QStringList &items) const
{
    m_file.append(QJsonObject{{QStringLiteral("action"), action},
                              {QStringLiteral("items"), QJsonArray::fromStringList(items)}});
}

void DesktopShareSheet::present(const QStringList &activityItems)
{
    record(QStringLiteral("present"), activityItems);
}

void DesktopShareSheet::copy(const QString &item)
{
    record(QStringLiteral("copy"), {item});
    QGuiApplication::clipboard()->setText(item);
}

bool DesktopShareSheet::saveToFile(const QString &item, const QString &path)
{
    record(QStringLiteral("save"), {item});
    return !WholeFile::replace(path, item.toUtf8());
}

bool DesktopShareSheet::openLink(const QUrl &link)
{
    record(QStringLiteral("open"), {link.toString()});
    // Only web pages: an item is text of the answer, never a local file or program.
    const QString scheme = link.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    return QDesktopServices::openUrl(link);
}
