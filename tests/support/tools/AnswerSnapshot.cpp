// Draws an answer text through MarkdownLaTeX, as a student would see it, to a
// PNG: AnswerSnapshot [--width 390] [--font-size 17] [--scheme light|dark]
// [--out answer.png] (--text TEXT | --file PATH | text on standard input).

#include "support/AnswerSnapshot.h"
#include "support/HeadlessByDefault.h"

#include "app/UiFont.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

// Reads one answer text, draws it with AnswerSnapshot::render at the given width, font size and
// scheme, and saves the image as a PNG, with the app's UI font installed first. The text comes
// from --text if set, else from --file read as UTF-8, else from all of standard input. Any scheme
// other than exactly "dark" draws light, and a width or size that does not parse as a number
// becomes 0. Warnings go to standard error, but the image is still saved. It exits 1 when the file
// cannot be opened or the image is null or unsaved, 2 when it saved with warnings, and 0
// otherwise.
int main(int argc, char *argv[])
{
    useHeadlessByDefault();
    QGuiApplication app(argc, argv);
    UiFont::install();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption width("width", "Width in points.", "points", "390");
    const QCommandLineOption fontSize("font-size", "Font size in points.", "points", "17");
    const QCommandLineOption scheme("scheme", "Colour scheme: light or dark.", "scheme", "light");
    const QCommandLineOption out("out", "The PNG to write.", "file", "answer.png");
    const QCommandLineOption text("text", "The answer text.", "text");
    const QCommandLineOption file("file", "A file holding the answer text (UTF-8).", "path");
    parser.addOptions({width, fontSize, scheme, out, text, file});
    parser.process(app);

    QString answer;
    if (parser.isSet(text)) {
        answer = parser.value(text);
    } else if (parser.isSet(file)) {
        QFile input(parser.value(file));
        if (!input.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "Cannot read " << input.fileName() << '\n';
            return 1;
        }
        answer = QString::fromUtf8(input.readAll());
    } else {
        answer = QTextStream(stdin).readAll();
    }

    const auto chosen = parser.value(scheme) == QLatin1String("dark") ? AnswerSnapshot::Scheme::dark
                                                                      : AnswerSnapshot::Scheme::light;
    const AnswerSnapshot snapshot = AnswerSnapshot::render(answer, parser.value(width).toInt(),
                                                           parser.value(fontSize).toDouble(), chosen);
    QTextStream err(stderr);
    for (const QString &warning : snapshot.warnings)
        err << "WARNING " << warning << '\n';
    if (snapshot.image.isNull() || !snapshot.image.save(parser.value(out))) {
        err << "Cannot draw the answer to " << parser.value(out) << '\n';
        return 1;
    }
    QTextStream(stdout) << snapshot.image.width() << "x" << snapshot.image.height() << " " << parser.value(out) << '\n';
    return snapshot.warnings.isEmpty() ? 0 : 2;
}
