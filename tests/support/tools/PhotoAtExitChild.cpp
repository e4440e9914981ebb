// Runs the app as main() runs it, opens the photo library from the scan tab
// with the mouse and taps a photo of the Pictures folder, prints "ready"
// once the pick is handed to the import, and then waits to be ended: by
// SIGTERM or SIGINT, or by the line "close" on its input, which closes the
// window. With a second path, the file there (which the photo's name links
// to) is turned into a FIFO after the library listed the photo and before
// the tap, as another program might do meanwhile.
//
// Usage: PhotoAtExitChild <file name in ~/Pictures> [<file to turn into a FIFO>]

#include "app/AppLaunch.h"
#include "app/QuitOnSignals.h"
#include "support/ChildSteps.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"
#include "views/Scan/ScanViewModel.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/stat.h>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

using ChildSteps::failed;

namespace {

// The photo library's row of the file, once listed.
QQuickItem *listedFile(QQuickItem *root, const QString &name)
{
    QQuickItem *row = nullptr;
    const bool listed = QTest::qWaitFor([&] {
        QQuickItem *sheet = ItemTree::shownNamed(root, QStringLiteral("photoLibrarySheet"));
        row = sheet && sheet->property("covering").toBool()
            ? ItemTree::first(sheet, [&](QQuickItem *item) {
                  return item->isVisible() && item->objectName() == QLatin1String("photoLibraryFile")
                      && item->property("fileName").toString() == name;
              })
            : nullptr;
        return row != nullptr;
    }, 10000);
    return listed ? row : nullptr;
}

bool pick(QQuickWindow *window, const QString &name, const QString &fifo)
{
    QQuickItem *scan = ChildSteps::openTab(window, QStringLiteral("tab-scan"), QStringLiteral("scanHost"));
    auto *model = scan ? scan->property("viewModel").value<ScanViewModel *>() : nullptr;
    if (!model)
        return scan ? failed("no scan view model") : false;
    if (!UserInput::tap(window, ChildSteps::shown(scan, QStringLiteral("libraryButton"))))
        return failed("no library button");
    QQuickItem *row = listedFile(window->contentItem(), name);
    if (!row)
        return failed("the photo is not listed");
    if (!fifo.isEmpty() && (!QFile::remove(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0))
        return failed("no FIFO");
    const QSignalSpy loading(model, &ScanViewModel::isLoadingImageChanged);
    if (!UserInput::tap(window, row))
        return failed("the photo's row went");
    const bool handed = QTest::qWaitFor([&] {
        return loading.count() > 0 && !ItemTree::shownNamed(window->contentItem(), QStringLiteral("photoLibrarySheet"));
    }, 10000);
    return handed ? true : failed("the pick never reached the import");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QuitOnSignals::install();
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        failed("usage: PhotoAtExitChild <file name in ~/Pictures> [<file to turn into a FIFO>]");
        return 2;
    }
    int code = 0;
    {
        AppLaunch launch;
        ChildSteps::skipFirstLaunch();
        if (!launch.start() || !pick(launch.window(), arguments.at(1), arguments.value(2)))
            return 3;
        code = ChildSteps::readyUntilEnded(app, launch);
    }
    return AppLaunch::endProcess(code);
}
