// Renders the whole colour and image catalogue, in both schemes, to
// test-output/resource-contact-sheet.png, and lists anything that failed.

#include "support/ResourceContactSheet.h"

#include "app/UiFont.h"
#include "common/ResourceBundle.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

// Switches to the offscreen platform only when QT_QPA_PLATFORM is unset or empty, so a platform
// that is already set is kept. It then installs the UI font and renders the app's resource bundle
// into one sheet. Each failure is printed as a FAILED line on standard output. It exits 1 when the
// image cannot be written or any failure was listed, and 0 otherwise.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UiFont::install();

    const ResourceContactSheet sheet = ResourceContactSheet::render(ResourceBundle::app());
    const QString outputDir = QStringLiteral(VARLO_TEST_OUTPUT_DIR);
    QDir().mkpath(outputDir);
    const QString file = outputDir + QStringLiteral("/resource-contact-sheet.png");

    QTextStream out(stdout);
    for (const QString &failure : sheet.failures)
        out << "FAILED " << failure << '\n';
    if (!sheet.image.save(file)) {
        out << "Cannot write " << file << '\n';
        return 1;
    }
    out << sheet.colorCount << " colours and " << sheet.imageCount << " images in " << file << '\n';
    return sheet.failures.isEmpty() ? 0 : 1;
}
