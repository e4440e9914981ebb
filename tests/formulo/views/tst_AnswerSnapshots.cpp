// Draws a small set of answers through MarkdownLaTeX in both colour schemes
// to test-output/answers/<name>-<scheme>.png, so anyone can look at what a
// student would see, and checks each draws cleanly in the scheme's colours.

#include "support/AnswerSnapshot.h"

#include "app/UiFont.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace tst_AnswerSnapshots {

class TestAnswerSnapshots : public QObject
{
    Q_OBJECT

private:
    // Counts every pixel whose colour differs in any way from the background, so antialiased edges
    // count too.
    static int inkedPixels(const QImage &image, const QColor &background)
    {
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y) != background ? 1 : 0;
        }
        return inked;
    }

    // Pixels close to `color` in a band of rows.
    static int pixelsNear(const QImage &image, const QColor &color, int top, int bottom)
    {
        int near = 0;
        // The band of rows is clamped to the image, so callers may pass bounds outside it.
        for (int y = qMax(0, top); y < qMin(image.height(), bottom); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // A pixel is near when its channel differences add up to less than 60. For
                // example, a pixel off by 20 in each of the three channels sums to 60 and is not
                // counted.
                near += qAbs(pixel.red() - color.red()) + qAbs(pixel.green() - color.green())
                                + qAbs(pixel.blue() - color.blue()) < 60 ? 1 : 0;
            }
        }
        return near;
    }

private slots:
    void initTestCase()
    {
        // The UI font is installed before any drawing so snapshots use it. The output directory is
        // made once for all rows.
        UiFont::install();
        QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR "/answers"));
    }

    void drawsEachAnswerInBothSchemes_data()
    {
        QTest::addColumn<QString>("text");
        // Data tags become output file names, so they are kept free of spaces.
        QTest::newRow("markdown") << QStringLiteral(
            "## Photosynthesis\n"
            "Plants turn **light**, *water* and ~~sugar~~ carbon dioxide into glucose. "
            "See [the notes](https://example.org/notes) or https://example.org.\n\n"
            "1. Light is absorbed\n2. Water is split\n\n"
            "3. Glucose is made\n\n"
            "- chlorophyll\n- stomata\n  - guard cells\n\n"
            "- [x] read the chapter\n- [ ] answer the questions\n\n"
            "> A quote to remember,\n> over two lines.\n\n"
            "---\n\n"
            "![a leaf](https://example.org/leaf.png) and <b>raw</b> <script>alert(1)</script> HTML.");
        QTest::newRow("inline-math") << QStringLiteral(
            "The area of a circle is $A = \\pi r^2$, so with $r = \\frac{3}{2}$ we get "
            "$A = \\frac{9\\pi}{4} \\approx 7.07$, and $x_i^2$ sums to $\\sum_{i=1}^{n} x_i^2$ in the end.");
        QTest::newRow("display-math") << QStringLiteral(
            "The quadratic formula:\n$$x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}$$\n"
            "and the integral\n\\[\\int_0^1 x^2\\,dx = \\frac{1}{3}\\]");
        QTest::newRow("wide-matrix") << QStringLiteral(
            "$$A = \\begin{pmatrix} 1 & 2 & 3 & 4 & 5 & 6 & 7 & 8 & 9 & 10 & 11 & 12 \\\\ "
            "13 & 14 & 15 & 16 & 17 & 18 & 19 & 20 & 21 & 22 & 23 & 24 \\end{pmatrix}$$");
        // This row has a misspelled command and an unclosed root, yet it must still draw without
        // warnings.
        QTest::newRow("tex-error") << QStringLiteral(
            "This equation has a typo: $\\fracc{1}{2}$ but this one is fine: $\\frac{1}{2}$.\n\n"
            "$$\\sqrt{x$$");
        QTest::newRow("table") << QStringLiteral(
            "| Element | Symbol | Mass |\n|:--|:-:|--:|\n| Hydrogen | H | 1.008 |\n"
            "| Carbon | C | 12.011 |\n| Oxygen | O | 15.999 |");
        QTest::newRow("code-block") << QStringLiteral(
            "Run this in Python:\n\n```python\ndef area(r):\n    return 3.14159 * r ** 2\nprint(area(2))\n```\n\n"
            "It prints `12.56636`.");
    }

    void drawsEachAnswerInBothSchemes()
    {
        QFETCH(QString, text);
        for (const auto scheme : {AnswerSnapshot::Scheme::light, AnswerSnapshot::Scheme::dark}) {
            const AnswerSnapshot snapshot = AnswerSnapshot::render(text, 390, 17, scheme);
            // Any warning collected while drawing fails the row, and the warnings are printed with
            // the failure.
            QVERIFY2(snapshot.warnings.isEmpty(), qPrintable(snapshot.warnings.join('\n')));
            QVERIFY(!snapshot.image.isNull());
            QVERIFY(snapshot.image.height() > 40);
            // Named after the data tag and the scheme, such as "table-dark.png".
            const QString file = QStringLiteral(VARLO_TEST_OUTPUT_DIR "/answers/%1-%2.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()), AnswerSnapshot::name(scheme));
            QVERIFY(snapshot.image.save(file));
            // More than 200 pixels must differ from the background, which shows that something was
            // drawn.
            QVERIFY(inkedPixels(snapshot.image, AnswerSnapshot::background(scheme)) > 200);
            // Text and equations are drawn in the scheme's text colour.
            QVERIFY(pixelsNear(snapshot.image, AnswerSnapshot::foreground(scheme), 0, snapshot.image.height()) > 50);
        }
    }

    // Right-to-left paragraphs with inline equations, drawn by the snapshot
    // tool at device pixel ratio 1 and 2 (the ratio is fixed per process).
    void drawsRightToLeftAnswersAtBothRatios_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("arabic") << QStringLiteral(
            "مساحة الدائرة $A = \\pi r^2$ حيث $r$ هو نصف القطر، فإذا كان نصف القطر ثلاثة فإن المساحة تسعة باي.");
        QTest::newRow("hebrew") << QStringLiteral(
            "שטח העיגול הוא $A = \\pi r^2$ כאשר $r$ הוא הרדיוס, ולכן ברדיוס שלוש השטח הוא תשע פאי.");
        QTest::newRow("ltr-with-arabic-word") << QStringLiteral(
            "The area of a circle (دائرة) is $A = \\pi r^2$, where $r$ is its radius.");
    }
    void drawsRightToLeftAnswersAtBothRatios()
    {
        QFETCH(QString, text);
        // Each ratio needs its own process, because QT_SCALE_FACTOR fixes the ratio when a process
        // starts.
        for (const int ratio : {1, 2}) {
            const QString file = QStringLiteral(VARLO_TEST_OUTPUT_DIR "/answers/rtl-%1@%2x.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()))
                                     .arg(ratio);
            QProcess tool;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
            tool.setProcessEnvironment(environment);
            // The AnswerSnapshot tool is looked for next to the test binary.
            tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/AnswerSnapshot"),
                       {QStringLiteral("--width"), QStringLiteral("390"), QStringLiteral("--text"), text,
                        QStringLiteral("--out"), file});
            // Waits up to 60 seconds for the tool. On failure, its error output is shown.
            QVERIFY(tool.waitForFinished(60000));
            QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
            const QImage image(file);
            // Width scales with the ratio: 390 pixels at 1 and 780 at 2. The height and ink floors
            // scale the same way.
            QCOMPARE(image.width(), 390 * ratio);
            QVERIFY(image.height() > 40 * ratio);
            QVERIFY(inkedPixels(image, AnswerSnapshot::background(AnswerSnapshot::Scheme::light)) > 200 * ratio);
        }
    }
};

// QTEST_MAIN creates the application object that font installation and drawing need.
QTEST_MAIN(TestAnswerSnapshots)

} // namespace tst_AnswerSnapshots

#include "tst_AnswerSnapshots.moc"
