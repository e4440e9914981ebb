/*
 * Backs the QML share sheet with a ShareSheet fixed when the model is made: the installed one, or
 * one that does nothing. Saving is two steps. saveToFile either writes at once or parks an
 * existing file in fileToReplace; replaceFile or keepFile then settles that. Every write ends in
 * savedToFile or a saveFailure message for the student, and each failure is logged.
 */
#include "views/Common/ActivityViewModel.h"

#include "common/LocalizedText.h"
#include "common/Logger.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Stands in while no sheet is installed. Its saves report failed, so the student still sees the
// plain failure message.
class NoShareSheet : public ShareSheet
{
public:
    void present(const QStringList &) override {}
    void copy(const QString &) override {}
    SaveOutcome saveToFile(const QString &, const QString &) override { return SaveOutcome::failed; }
    bool openLink(const QUrl &) override { return false; }
};

// Room for any title and the suffix within the file systems' 255 bytes.
constexpr qsizetype maximumFileNameBytes = 200;

// A chat title as a file name: no folder separators, control characters or
// leading dots (a hidden file), its blanks joined into single spaces.
QString fileNameOfTitle(const QString &title)
{
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\\\x00-\\x1f\\x7f]"));
    static const QRegularExpression leadingDots(QStringLiteral("^[.\\s]+"));
    QString name = QString(title).replace(unsafe, QStringLiteral(" ")).simplified().remove(leadingDots);
    // Cuts one UTF-16 unit at a time until the UTF-8 form fits. If a cut leaves a high surrogate
    // whose pair is gone, that is dropped as well.
    while (name.toUtf8().size() > maximumFileNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    // A cut can leave a trailing blank.
    name = name.trimmed();
    // A title made only of dots and blanks, such as "...", loses everything to leadingDots and
    // becomes the localized untitled name.
    return name.isEmpty() ? LocalizedText::ShareSheet::untitled() : name;
}

// The chosen file's path. Qt's own save dialog gives a typed name back as a
// bare absolute path rather than a file address.
QString localPathOf(const QUrl &fileUrl)
{
    if (fileUrl.isLocalFile())
        return fileUrl.toLocalFile();
    // A URL with no scheme and an absolute path is taken as the path. Anything else, such as a
    // remote address, gives an empty path, which write treats as a failure.
    if (fileUrl.scheme().isEmpty() && QDir::isAbsolutePath(fileUrl.path()))
        return QDir::cleanPath(fileUrl.path());
    return {};
}

// Only these three outcomes add a reason. Saved and failed give an empty one, so write shows the
// plain message.
QString saveFailureReason(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::isFolder: return LocalizedText::ShareSheet::saveFailedFolder();
    case SaveOutcome::notAllowed: return LocalizedText::ShareSheet::saveFailedNotAllowed();
    case SaveOutcome::diskFull: return LocalizedText::ShareSheet::saveFailedDiskFull();
    case SaveOutcome::saved:
    case SaveOutcome::failed: break;
    }
    return {};
}

// installedSheet is not owned here. It points at a sheet owned elsewhere until withdrawSheet
// clears it.
NoShareSheet noShareSheet;
ShareSheet *installedSheet = nullptr;

} // namespace

// The sheet is picked once: installing a different one later does not change a model that already
// exists.
ActivityViewModel::ActivityViewModel(QObject *parent)
    : ActivityViewModel(currentSheet(), parent)
{
}

ActivityViewModel::ActivityViewModel(ShareSheet &shareSheet, QObject *parent)
    : QObject(parent)
    , m_shareSheet(shareSheet)
{
}

ShareSheet &ActivityViewModel::currentSheet()
{
    return installedSheet ? *installedSheet : noShareSheet;
}

void ActivityViewModel::installSheet(ShareSheet *shareSheet)
{
    installedSheet = shareSheet;
}

void ActivityViewModel::withdrawSheet(const ShareSheet *shareSheet)
{
    // Clears only when the match is exact, so withdrawing an older sheet does not remove a newer
    // one.
    if (installedSheet == shareSheet)
        installedSheet = nullptr;
}

void ActivityViewModel::setActivityItems(const QStringList &items)
{
    // Equal lists emit nothing, so bindings on items and canOpenLink do not re-run.
    if (m_activityItems == items)
        return;
    m_activityItems = items;
    emit activityItemsChanged();
}

QString ActivityViewModel::item() const
{
    return m_activityItems.isEmpty() ? QString() : m_activityItems.first();
}

bool ActivityViewModel::canOpenLink() const
{
    // A mailto address fails the scheme test. An http address that has no host fails the last
    // test.
    const QUrl link(item(), QUrl::StrictMode);
    return link.isValid() && (link.scheme() == QLatin1String("https") || link.scheme() == QLatin1String("http"))
           && !link.host().isEmpty();
}

void ActivityViewModel::present()
{
    m_shareSheet.present(m_activityItems);
}

void ActivityViewModel::copy()
{
    m_shareSheet.copy(item());
}

QUrl ActivityViewModel::saveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents location is known or it is not a folder.
    return QUrl::fromLocalFile(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

QUrl ActivityViewModel::suggestedFile(const QString &title)
{
    // A title like "Math / Ch. 2" gives "Math Ch. 2.txt": the slash becomes a blank, and the
    // blanks collapse.
    return QUrl::fromLocalFile(QDir(saveFolder().toLocalFile()).filePath(fileNameOfTitle(title) + QStringLiteral(".txt")));
}

void ActivityViewModel::saveToFile(const QUrl &fileUrl)
{
    // An empty path skips the question and goes to write, which reports the failure.
    const QString path = localPathOf(fileUrl);
    const QFileInfo target(path);
    // A folder is no file to replace: writing fails and says so.
    if (!path.isEmpty() && target.exists() && !target.isDir())
        setFileToReplace(QUrl::fromLocalFile(path));
    else
        write(fileUrl);
}

void ActivityViewModel::replaceFile()
{
    // Copied first because the next call clears the member. Clearing before writing also dismisses
    // the question.
    const QUrl fileUrl = m_fileToReplace;
    setFileToReplace({});
    if (!fileUrl.isEmpty())
        write(fileUrl);
}

void ActivityViewModel::keepFile()
{
    setFileToReplace({});
}

void ActivityViewModel::clearSaveFailure()
{
    setSaveFailure({});
}

void ActivityViewModel::write(const QUrl &fileUrl)
{
    const QString path = localPathOf(fileUrl);
    // An unusable address fails without reaching the sheet.
    const SaveOutcome outcome = path.isEmpty() ? SaveOutcome::failed : m_shareSheet.saveToFile(item(), path);
    if (outcome == SaveOutcome::saved) {
        setSaveFailure({});
        emit savedToFile();
        return;
    }
    const QString reason = saveFailureReason(outcome);
    Logger::record(Logger::makeError(QStringLiteral("The shared item was not saved to a file"),
                                     {{QStringLiteral("Outcome"), saveOutcomeName(outcome)}}));
    // The localized general failure, followed by the reason when saveFailureReason gives one.
    setSaveFailure(reason.isEmpty() ? LocalizedText::ShareSheet::saveFailed()
                                    : LocalizedText::ShareSheet::saveFailed() + QLatin1Char(' ') + reason);
}

void ActivityViewModel::setFileToReplace(const QUrl &fileUrl)
{
    if (m_fileToReplace == fileUrl)
        return;
    m_fileToReplace = fileUrl;
    emit fileToReplaceChanged();
}

void ActivityViewModel::setSaveFailure(const QString &failure)
{
    if (m_saveFailure == failure)
        return;
    m_saveFailure = failure;
    emit saveFailureChanged();
}

bool ActivityViewModel::openLink()
{
    if (!canOpenLink())
        return false;
    // The URL is parsed the same strict way as in canOpenLink, so the sheet opens exactly what was
    // checked.
    return m_shareSheet.openLink(QUrl(item(), QUrl::StrictMode));
}
