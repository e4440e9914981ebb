#pragma once

#include "platform/JsonLinesFile.h"
#include "platform/ShareSheet.h"

// Shares through the desktop: the clipboard, a file, the browser. Each call is
// appended to a JSON-lines file as {"action", "items"} so tests can read what
// the sheet was given; a save adds its "outcome".
class DesktopShareSheet : public ShareSheet
{
public:
    explicit DesktopShareSheet(QString fileName = QStringLiteral("share_sheet.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void present(const QStringList &activityItems) override;
    void copy(const QString &item) override;
    SaveOutcome saveToFile(const QString &item, const QString &path) override;
    bool openLink(const QUrl &link) override;

private:
    void record(const QString &action, const QStringList &items, const QJsonObject &details = {}) const;

    const JsonLinesFile m_file;
};
