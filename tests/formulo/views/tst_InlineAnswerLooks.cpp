// Running text with inline equations in answers written in English, Arabic,
// Hebrew, Persian, Chinese, Hindi, Thai and Korean, at widths from 240 to
// 430 points and sizes from 17 to 32: no line starts with a mark glued to
// the equation before it, and every line and equation stays inside the
// width. An equation wider than the line stands whole on a row of its own
// that a drag or a touchpad scrolls sideways, in either scheme, drawn on the
// OpenGL scene graph at ratio 1 and 2; the PNGs go to test-output/answers/.

#include "support/AnswerSnapshot.h"
#include "support/ItemTree.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/UserInput.h"

#include "app/OfflineNetworkAccess.h"
#include "app/UiFont.h"
#include "formulo/AnswerLayout.h"
#include "formulo/InlineText.h"
#include "formulo/InlineTextLayout.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>

#include <memory>

namespace tst_InlineAnswerLooks {

using namespace Formulo;

// Case widths add twice this margin, so the answer's own line is exactly the case's width.
constexpr int snapshotMargin = 16; // around the answer in its window, as AnswerSnapshot draws it

// Pairs a script's name, used in data tags, with an answer written in it.
struct ScriptAnswer
{
    const char *script;
    QString text; // two paragraphs
};

// Every mark that belongs to the equation before it: . : ، % ° ” ’ » " ' …
// 's and the hyphen of "-axis", each after an equation, in each script.
QList<ScriptAnswer> scriptAnswers()
{
    // Both paragraphs put marks right after equations, so each paragraph's layout is checked on
    // its own.
    return {
        {"english",
         QStringLiteral("We find the last value $k$. It is $10^3$% of it, the angle is $90$° with the side $n$: "
                        "the “$a$” and ‘$b$’ and «$c$» and \"$d$\" and '$e$' then $f$… and $n$'s value on "
                        "the $m$-axis; so $x$, and $y$! Or $z$? Done.\n\n"
                        "Second, from $n$, the angle $90$° is $10^3$% of $k$. Then $p$: and $q$… with $r$'s "
                        "sign on the $t$-axis and “$u$” as well as «$v$» at last $w$.")},
        {"arabic",
         QStringLiteral("نجد وأخيرًا $k$. وهي $10^3$% منها، والزاوية $90$° مع الضلع $n$: "
                        "القيمة «$c$» و”$a$“ و\"$d$\" ثم $f$… على المحور $m$-السيني؛ إذن $x$، و$y$! أو $z$؟ انتهى.\n\n"
                        "ثانيًا من $n$، والزاوية $90$° تساوي $10^3$% من $k$. ثم $p$: و$q$… مع إشارة «$v$» "
                        "على المحور $t$-الصادي وأخيرًا $w$.")},
        {"hebrew",
         QStringLiteral("מצאנו לבסוף את $k$. זה $10^3$% ממנו, והזווית $90$° עם הצלע $n$: "
                        "הערך „$a$” ו-\"$d$\" ו-'$e$' ואז $f$… על ציר $m$-האיקס; לכן $x$, ו-$y$! או $z$? סיום.\n\n"
                        "שנית, מתוך $n$, הזווית $90$° היא $10^3$% מ-$k$. ואז $p$: ו-$q$… עם הסימן „$u$” "
                        "על ציר $t$-הוואי ולבסוף $w$.")},
        {"persian",
         QStringLiteral("مقدار نهایی $k$. این $10^3$٪ از آن است، زاویهٔ $90$° با ضلع $n$: "
                        "مقدار «$c$» و\"$d$\" سپس $f$… روی محور $m$-ها؛ پس $x$، و$y$! یا $z$؟ پایان.\n\n"
                        "دوم از $n$، زاویهٔ $90$° برابر $10^3$% از $k$ است. سپس $p$: و$q$… با علامت «$v$» "
                        "روی محور $t$-ها و در آخر $w$.")},
        {"chinese",
         QStringLiteral("我们最后得到$k$。它是$10^3$%，角度是$90$°，边长为$n$：“$a$”和‘$b$’以及$f$…在$m$-轴上；"
                        "所以$x$，还有$y$！或者$z$？完。\n\n"
                        "第二，从$n$、角度$90$°是$k$的$10^3$%。然后$p$：和$q$…在$t$-轴上，最后是$w$。")},
        {"hindi",
         QStringLiteral("अंत में हमें $k$ मिलता है। यह उसका $10^3$% है, कोण $90$° है और भुजा $n$: "
                        "मान “$a$” और $f$… फिर $m$-अक्ष पर $x$, और $y$! या $z$? समाप्त।\n\n"
                        "दूसरा, $n$ से कोण $90$° है जो $k$ का $10^3$% है। फिर $p$: और $q$… $t$-अक्ष पर अंत में $w$।")},
        {"thai",
         QStringLiteral("สุดท้ายเราได้ค่า $k$. ซึ่งเป็น $10^3$% ของมัน มุมเท่ากับ $90$° และด้าน $n$: "
                        "ค่า “$a$” และ $f$… บนแกน $m$-แกน ดังนั้น $x$, และ $y$! หรือ $z$? จบ\n\n"
                        "ประการที่สอง จาก $n$, มุม $90$° เท่ากับ $10^3$% ของ $k$. แล้ว $p$: และ $q$… บนแกน $t$-แกน สุดท้ายคือ $w$.")},
        {"korean",
         QStringLiteral("마지막으로 $k$. 그것은 $10^3$% 이고, 각도는 $90$° 이며 변은 $n$: "
                        "값 “$a$” 그리고 $f$… $m$-축 위에서 $x$, 그리고 $y$! 또는 $z$? 끝.\n\n"
                        "둘째, $n$, 각도 $90$° 는 $k$ 의 $10^3$% 이다. 그 다음 $p$: 그리고 $q$… $t$-축 위에서 마지막으로 $w$.")},
    };
}

// What no line may start with right after an equation ending the line before.
const QString gluedMarks = QStringLiteral(".:\u060C%\u066A°”’»\"'…-,;!?\u061B\u061F“。，、：；！？\u0964");

QString looksOutput(const QString &name, qreal ratio)
{
    return QStringLiteral(VARLO_TEST_OUTPUT_DIR "/answers/%1@%2x.png").arg(name).arg(ratio);
}

// Pixels that differ from the scheme's background, in a rectangle of points.
int inkAgainst(const QImage &image, const QColor &background, const QRectF &points)
{
    // The rectangle in points is scaled by the image's ratio and rounded outward to whole pixels.
    // Clipping to the image means a rectangle reaching past its edge counts only what is inside.
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels =
        QRectF(points.topLeft() * ratio, points.size() * ratio).toAlignedRect().intersected(image.rect());
    int ink = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts when its summed channel distance from the background exceeds 96. An
            // anti-aliased edge 20 off in each channel sums to 60 and does not count, while 40 off
            // sums to 120 and does.
            ink += qAbs(pixel.red() - background.red()) + qAbs(pixel.green() - background.green())
                           + qAbs(pixel.blue() - background.blue())
                       > 96
                       ? 1
                       : 0;
        }
    }
    return ink;
}

// Each paragraph's pieces as the answer view composes them.
QList<QList<InlinePiece>> paragraphPieces(const QString &text, const AnswerLayoutMetrics &metrics)
{
    // The text is split at blank lines, and each paragraph gets its own Renderer, so each produces
    // its own list of pieces.
    QList<QList<InlinePiece>> paragraphs;
    for (const QString &paragraph : text.split(QStringLiteral("\n\n"))) {
        Renderer renderer(paragraph);
        const QList<ComponentBlock> blocks =
            Renderer::renderBlocks(renderer.loadParsedBlocks(false, ParsingMode::onlyEquations),
                                   makeTeXOptions(false, ErrorMode::original));
        // Only the paragraph's first block is composed, with equation images sized by the metrics'
        // image scale as in the answer view.
        paragraphs.append(InlineText::componentBlockText(
            blocks.first(), {metrics.font, ImageRenderingMode::templateImage, ErrorMode::original,
                             BlockMode::blockViews, metrics.imageScale}));
    }
    return paragraphs;
}

class TestInlineAnswerLooks : public QObject
{
    Q_OBJECT

public:
    // Before the application object: the screens are chosen when it is made.
    static void initMain() { ratioScreens = RatioScreens::install(); }

private:
    // This is set in initMain before the application exists, and initTestCase fails if installing
    // the screens did not succeed.
    static inline bool ratioScreens = false;

private slots:
    void initTestCase()
    {
        QVERIFY(ratioScreens);
        UiFont::install();
        // The answers folder is made up front so that every save in the cases below can succeed.
        QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR "/answers"));
    }

    void marksAfterEquationsNeverStartALine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("fontSize");
        for (const ScriptAnswer &answer : scriptAnswers()) {
            // Eight scripts at four sizes give 32 rows, tagged like "arabic 21".
            for (const qreal size : {17.0, 21.0, 26.0, 32.0})
                QTest::addRow("%s %g", answer.script, size) << answer.text << size;
        }
    }
    void marksAfterEquationsNeverStartALine()
    {
        QFETCH(QString, text);
        QFETCH(qreal, fontSize);
        AnswerLayoutOptions options;
        options.fontSize = fontSize;
        const AnswerLayoutMetrics metrics = AnswerLayoutMetrics::of(options);
        // Faults from every paragraph and width are gathered and reported together, so one run
        // shows every bad break at once.
        QStringList faults;
        for (const QList<InlinePiece> &pieces : paragraphPieces(text, metrics)) {
            QString whole;
            for (const InlinePiece &piece : pieces)
                whole += piece.image ? QString(QChar::ObjectReplacementCharacter) : piece.text;
            // The widths are 240, 243, … 429: 64 widths, so a mark meets the line's end at many
            // different break points.
            for (int width = 240; width <= 430; width += 3) {
                InlineTextLayout layout(pieces, metrics.textFont, width);
                layout.setWidth(width);
                QString laidOut;
                for (qsizetype i = 0; i < layout.lines().size(); ++i) {
                    const QString line = layout.lineText(i);
                    // A fault is when the previous line ended with an equation and this line
                    // begins with a glued mark, as when "$k$." breaks before the full stop.
                    if (laidOut.endsWith(QChar::ObjectReplacementCharacter) && gluedMarks.contains(line.front()))
                        faults.append(QStringLiteral("%1 pt: \"%2\"").arg(width).arg(line));
                    laidOut += line;
                }
                // Joining the lines must give back the paragraph exactly, so a break may neither
                // drop nor repeat a character.
                if (laidOut != whole)
                    faults.append(QStringLiteral("%1 pt: text lost").arg(width));
                // Half a point of slack allows for fractional widths from text shaping.
                if (layout.laidOutWidth() > width + 0.5)
                    faults.append(QStringLiteral("%1 pt: a line %2 wide").arg(width).arg(layout.laidOutWidth()));
                for (const InlineTextLayout::PlacedImage &image : layout.images()) {
                    // Equation rectangles are in line coordinates and must lie within 0 to width,
                    // with the same slack.
                    if (image.rect.left() < -0.5 || image.rect.right() > width + 0.5)
                        faults.append(QStringLiteral("%1 pt: an equation outside the line").arg(width));
                }
            }
        }
        // Only the first eight faults are printed, to keep the message readable.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join('\n')));
    }

    // Wider than the line, with the marks glued to it: whole on a row of its
    // own between the text before and after it, scrolled to its end by a
    // drag and back by a touchpad.
    void equationsWiderThanTheLineScrollOnARowOfTheirOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("equation");
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("fontSize");
        QTest::addColumn<bool>("markAfter");
        QTest::addColumn<int>("scheme");
        // Both equations are meant to be wider than each case's line at its size, and the test
        // checks this below before relying on it.
        const QString factors = QStringLiteral("x^4 - 5x^2 + 4 = (x-1)(x+1)(x-2)(x+2)");
        const QString sum =
            QStringLiteral("a_1 + a_2 + a_3 + a_4 + a_5 + a_6 + a_7 + a_8 + a_9 + a_{10} + a_{11} + a_{12} = S");
        // Each tuple holds a name, a template whose %1 takes the equation, the equation, the
        // width, the font size, and whether a mark follows the equation directly. "english sum"
        // has a space after the equation, so it has no mark.
        const QList<std::tuple<const char *, QString, QString, int, qreal, bool>> cases{
            {"english factors card", QStringLiteral("We factor it: $%1$. So the roots follow."), factors, 297, 17, true},
            {"english sum", QStringLiteral("The total $%1$ is what we want."), sum, 300, 17, false},
            {"english sum large", QStringLiteral("The total $%1$, as said."), sum, 300, 32, true},
            {"arabic factors", QStringLiteral("نحلل العبارة: $%1$، ومنها الجذور."), factors, 297, 21, true},
            {"hebrew sum", QStringLiteral("הסכום $%1$. זה מה שרצינו."), sum, 240, 26, true},
        };
        // Each of the five cases runs in both schemes, making ten rows. Spaces in the name become
        // dashes for file names.
        for (const auto &[name, text, equation, width, size, markAfter] : cases) {
            for (const AnswerSnapshot::Scheme scheme : {AnswerSnapshot::Scheme::light, AnswerSnapshot::Scheme::dark}) {
                QTest::addRow("%s %s", name, qPrintable(AnswerSnapshot::name(scheme)))
                    << QString::fromLatin1(name).replace(' ', '-') << text.arg(equation) << equation << width << size
                    << markAfter << int(scheme);
            }
        }
    }
    void equationsWiderThanTheLineScrollOnARowOfTheirOwn()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, equation);
        QFETCH(int, width);
        QFETCH(qreal, fontSize);
        QFETCH(bool, markAfter);
        QFETCH(int, scheme);
        const auto shown = AnswerSnapshot::Scheme(scheme);
        const qreal ratio = RatioScreens::ratios().first();

        // Laid out: text, the equation's row, text.
        AnswerLayoutOptions options;
        // Setting the width here makes AnswerLayout::make lay the answer out at the case's line
        // width.
        options.width = width;
        options.fontSize = fontSize;
        options.color = AnswerSnapshot::foreground(shown);
        const AnswerLayoutMetrics metrics = AnswerLayoutMetrics::of(options);
        // The equation alone, at the same font and image scale, is the baseline for the size of
        // the wide row in the layout.
        const std::optional<ComponentImage> formula = Renderer::componentImage(
            Renderer::renderComponents({Component(equation, ComponentType::inlineEquation)},
                                       makeTeXOptions(false, ErrorMode::original))
                .first(),
            metrics.font, ImageRenderingMode::templateImage, metrics.imageScale);
        // The case only tests anything if the equation alone exceeds the line width.
        QVERIFY(formula && formula->size.width() > width);
        const std::shared_ptr<const AnswerLayout> layout =
            AnswerLayout::make(text, options, metrics, QThread::currentThread());
        QList<AnswerRow::Kind> kinds;
        for (const AnswerRow &row : layout->rows())
            kinds.append(row.kind);
        // Exactly three rows are expected: the text before, the equation alone on its row, and the
        // text after.
        QCOMPARE(kinds, QList({AnswerRow::Kind::text, AnswerRow::Kind::equationImage, AnswerRow::Kind::text}));
        const AnswerRow &wide = layout->rows()[1];
        // Not shrunk, and with the mark after it.
        QVERIFY(wide.image.size.width() >= formula->size.width());
        // With a glued mark the row's image is more than a point wider than the equation alone,
        // because the mark is drawn in it. Without a mark it stays within a point.
        QCOMPARE(wide.image.size.width() > formula->size.width() + 1, markAfter);
        QVERIFY(wide.image.size.height() >= formula->size.height());

        // Shown: one row scrolls sideways, as wide as the equation and its mark.
        QQmlEngine engine;
        OfflineNetworkAccess::installInto(engine);
        QQmlComponent component(&engine);
        // The answer is built from AnswerSnapshot's QML, with the text, size and colours of the
        // scheme under test.
        component.setData(AnswerSnapshot::qml(), QUrl());
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("text"), text},
             {QStringLiteral("fontSize"), fontSize},
             {QStringLiteral("textColor"), AnswerSnapshot::foreground(shown)},
             {QStringLiteral("color"), AnswerSnapshot::background(shown)}}));
        auto *answer = qobject_cast<QQuickItem *>(object.get());
        QVERIFY2(answer, qPrintable(component.errorString()));
        QQuickWindow window;
        window.setColor(AnswerSnapshot::background(shown));
        answer->setParentItem(window.contentItem());
        // The answer is 400 points tall, with room for the three rows, and the ink check below the
        // row runs down to 400.
        answer->setSize(QSizeF(width + 2 * snapshotMargin, 400));
        window.resize(width + 2 * snapshotMargin, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The test waits until the window is still, so that layout and any settling motion are
        // done before scrollers are looked for.
        QVERIFY(UserInput::waitForStill(&window));
        // Only the wide equation's row may scroll sideways.
        const QList<QQuickItem *> scrollers = ItemTree::sidewaysScrollers(answer);
        QCOMPARE(scrollers.size(), 1);
        QQuickItem *scroller = scrollers.first();
        // The scroller is exactly as wide as the line, and its content is as wide as the row's
        // image, mark included.
        QCOMPARE(scroller->width(), qreal(width));
        QCOMPARE(scroller->property("contentWidth").toReal(), wide.image.size.width());
        // The scroller's rectangle in scene points is what the ink checks use, and inkAgainst
        // scales it by the grab's ratio.
        const QRectF seen = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        const QColor background = AnswerSnapshot::background(shown);

        // At the start there must be ink above the row, below it, and inside it at the equation's
        // start.
        QImage start = window.grabWindow();
        // Text above the row and below it, the equation's start in it.
        QVERIFY(inkAgainst(start, background, QRectF(snapshotMargin, 0, width, seen.top())) > 0);
        QVERIFY(inkAgainst(start, background, QRectF(snapshotMargin, seen.bottom(), width, 400 - seen.bottom())) > 0);
        QVERIFY(inkAgainst(start, background, seen) > 0);
        QVERIFY(start.save(looksOutput(QStringLiteral("wide-%1-%2-start").arg(name, AnswerSnapshot::name(shown)),
                                       ratio)));

        // A drag leftwards brings its end into sight.
        const qreal end = scroller->property("contentWidth").toReal() - scroller->width();
        const QPoint right = scroller->mapToScene(QPointF(scroller->width() - 10, scroller->height() / 2)).toPoint();
        const QPoint left = scroller->mapToScene(QPointF(10, scroller->height() / 2)).toPoint();
        // Each drag runs from 10 points inside the right edge to 10 inside the left edge. There
        // are at most six drags, stopping once contentX is within half a point of the end.
        for (int drag = 0; drag < 6 && scroller->property("contentX").toReal() < end - 0.5; ++drag) {
            UserInput::drag(&window, right, left);
            QVERIFY(UserInput::waitForStill(&window));
        }
        // Where the view snaps to whole pixels.
        QVERIFY2(qAbs(scroller->property("contentX").toReal() - end) < 1,
                 qPrintable(QString::number(scroller->property("contentX").toReal())));
        QImage atEnd = window.grabWindow();
        // The rightmost 40 points of the row must show ink, from the end of the equation or its
        // mark.
        QVERIFY(inkAgainst(atEnd, background, QRectF(seen.right() - 40, seen.top(), 40, seen.height())) > 0);
        QVERIFY(atEnd.save(looksOutput(QStringLiteral("wide-%1-%2-end").arg(name, AnswerSnapshot::name(shown)),
                                       ratio)));

        // A touchpad's swipe the other way brings its start back.
        for (int swipe = 0; swipe < 10 && scroller->property("contentX").toReal() > 0.5; ++swipe)
            UserInput::touchpadSwipe(&window, UserInput::centreOf(scroller), QPoint(40, 0), 10);
        QVERIFY(UserInput::waitForStill(&window));
        QCOMPARE(scroller->property("contentX").toReal(), 0.0);
    }

    // The looks above once more, drawn at device pixel ratio 2.
    void atRatio2()
    {
        // Only the scrolling slot is named for the rerun at ratio 2, because the line-breaking
        // slot draws no image. failure holds that run's report if it failed.
        const std::optional<QByteArray> failure = RatioTwoRun::failure(
            {"equationsWiderThanTheLineScrollOnARowOfTheirOwn"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

QTEST_MAIN(TestInlineAnswerLooks)

} // namespace tst_InlineAnswerLooks

#include "tst_InlineAnswerLooks.moc"
