/*
 * Builds shared QML views from inline QML through one engine and checks their size, visibility,
 * input and drawing, along with the geometry and clock classes behind the animated gradient
 * border. The make helper adds the QtQuick and app module imports, creates the component and
 * returns an owned item, or null with the errors warned. child finds descendants by objectName.
 * Window tests parent the item to a QQuickWindow's contentItem and wait for exposure before
 * reading pixels or sending input. ActionProbe lets a QML action call back into C++, so the haptic
 * log can be read at the moment the action runs.
 */
#include "support/HostedServiceRecords.h"
#include "views/Common/BorderGradientMotion.h"
#include "views/Common/GradientRingGeometry.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace tst_SharedViews {

// Runs from QML; records how many haptics had been signalled when it ran.
class ActionProbe : public QObject
{
    Q_OBJECT
public:
    // Holds only a reference, so the records object must outlive the probe.
    explicit ActionProbe(const HostedServiceRecords &records)
        : m_records(records)
    {
    }
    // Holds one entry per run: the number of haptic records that existed at that moment.
    QList<qsizetype> hapticsAtRun;

    // Reading the log at run time is what shows whether the haptic came before the action.
    Q_INVOKABLE void run() { hapticsAtRun.append(m_records.read(QStringLiteral("haptics.jsonl")).size()); }

private:
    const HostedServiceRecords &m_records;
};

class TestSharedViews : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

    // The component gets an empty URL, so the imports are prefixed to the text. qobject_cast gives
    // null when creation fails or the root is not an item. The unique_ptr deletes the item when
    // the slot returns, including on an early QVERIFY failure.
    std::unique_ptr<QQuickItem> make(const QByteArray &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Varlo\n" + qml, QUrl());
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item)
            qWarning() << component.errors();
        return std::unique_ptr<QQuickItem>(item);
    }

    // Searches recursively and returns null when no descendant has the name, and callers use the
    // result without checking it.
    static QQuickItem *child(QQuickItem *root, const char *objectName)
    {
        return root->findChild<QQuickItem *>(QLatin1String(objectName));
    }

private slots:
    // An empty subtitle hides the line. A blank one is shown as it is, and other text is shown
    // with each word capitalised, whatever case it was given in.
    void titleSectionShowsTheSubtitleOnlyWhenNotEmpty_data()
    {
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("blank") << "   " << true << "   ";
        QTest::newRow("lower case") << "a complex legacy" << true << "A Complex Legacy";
        QTest::newRow("capitals") << "A COMPLEX LEGACY" << true << "A Complex Legacy";
    }
    void titleSectionShowsTheSubtitleOnlyWhenNotEmpty()
    {
        QFETCH(QString, subtitle);
        QFETCH(bool, shown);
        QFETCH(QString, shownText);
        QQuickWindow window;
        auto section = make("TitleSection { width: 300; title: \"Napoleon\" }");
        QVERIFY(section);
        section->setParentItem(window.contentItem());
        section->setProperty("subtitle", subtitle);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QQuickItem *subtitleText = child(section.get(), "subtitle");
        QCOMPARE(subtitleText->isVisible(), shown);
        QCOMPARE(subtitleText->property("text").toString(), shownText);
        // A hidden subtitle leaves no empty second line.
        const qreal titleHeight = section->childItems().first()->height();
        QCOMPARE(section->height() > titleHeight + 4, shown);
    }

    // Made from QML, the text is measured in its whole font however its
    // parts were set, and measured again when its text changes later.
    void gradientTextTakesTheSizeOfItsWholeFont_data()
    {
        // A null laterText means the text is never changed, while an empty one means it is emptied
        // after creation. isNull tells the two apart.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("laterText");
        QTest::newRow("one line") << "Area of a circle" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("changed after") << "Area" << "The area of a circle of radius two";
        QTest::newRow("emptied after") << "Area" << "";
    }
    void gradientTextTakesTheSizeOfItsWholeFont()
    {
        QFETCH(QString, text);
        QFETCH(QString, laterText);
        // The text is spliced into a QML string literal, which works because no row contains a
        // quote.
        auto label = make("GradientText { text: \"" + text.toUtf8()
                          + "\"; font.pixelSize: 28; font.weight: Font.DemiBold; font.italic: true }");
        QVERIFY(label);
        if (!laterText.isNull())
            label->setProperty("text", laterText);
        const QString shown = laterText.isNull() ? text : laterText;
        QFont font;
        font.setPixelSize(28);
        font.setWeight(QFont::DemiBold);
        font.setItalic(true);
        const QFontMetricsF metrics(font);
        // Measuring inside a rectangle as wide as an int's maximum means word wrap never breaks
        // these texts.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
                                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        QCOMPARE(label->implicitWidth(), std::ceil(bounds.width()));
        // Empty text still keeps one line's height, taken from the font metrics.
        QCOMPARE(label->implicitHeight(), std::ceil(shown.isEmpty() ? metrics.height() : bounds.height()));
    }

    // With fewer than two pages the indicator shows no dots. Otherwise the current dot has opacity
    // 1 and the rest 0.3, and a page out of range highlights none.
    void pageIndicatorHighlightsOnlyTheCurrentPage_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<qreal>>("opacities");
        QTest::newRow("no pages") << 0 << 0 << QList<qreal>();
        QTest::newRow("one page") << 1 << 0 << QList<qreal>();
        QTest::newRow("middle of three") << 3 << 1 << QList<qreal>({0.3, 1, 0.3});
        QTest::newRow("before the first") << 3 << -1 << QList<qreal>({0.3, 0.3, 0.3});
        QTest::newRow("after the last") << 3 << 3 << QList<qreal>({0.3, 0.3, 0.3});
    }
    void pageIndicatorHighlightsOnlyTheCurrentPage()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(QList<qreal>, opacities);
        auto indicator = make("PageIndicatorView {}");
        QVERIFY(indicator);
        indicator->setProperty("count", count);
        indicator->setProperty("page", page);
        QList<qreal> dots;
        // The dots are found as grandchildren 8 wide, which excludes the indicator's other items.
        for (QQuickItem *row : indicator->childItems()) {
            for (QQuickItem *dot : row->childItems()) {
                if (dot->width() == 8)
                    dots.append(dot->opacity());
            }
        }
        QCOMPARE(dots, opacities);
        // Below two pages the indicator is hidden and also takes up no space.
        QCOMPARE(indicator->isVisible(), count >= 2);
        if (count < 2) {
            QCOMPARE(indicator->implicitWidth(), 0.0);
            QCOMPARE(indicator->implicitHeight(), 0.0);
        }
    }

    // One selection haptic is signalled before the button's action runs.
    void closeButtonsSignalASelectionBeforeTheirAction_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("XButton") << QByteArray("XButton");
        QTest::newRow("ToolbarXButton") << QByteArray("ToolbarXButton");
    }
    void closeButtonsSignalASelectionBeforeTheirAction()
    {
        QFETCH(QByteArray, button);
        HostedServiceRecords records;
        ActionProbe probe(records);
        QQuickWindow window;
        window.resize(100, 100);
        // The button is placed at 38,38. With the 24-point square of the comment below it spans 38
        // to 62, so its centre is at 50,50.
        auto item = make(button + " { x: 38; y: 38 }");
        QVERIFY(item);
        item->setParentItem(window.contentItem());
        // The factory returns a JavaScript closure that calls probe.run, so the action property
        // receives a function.
        QJSValue bind = m_engine.evaluate(QStringLiteral("(function(probe) { return function() { probe.run(); }; })"));
        item->setProperty("action", QVariant::fromValue(bind.call({m_engine.newQObject(&probe)})));
        // C++ ownership stops the engine's garbage collector from deleting the probe, which lives
        // on the stack.
        QQmlEngine::setObjectOwnership(&probe, QQmlEngine::CppOwnership);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 50));
        // A list holding one entry of 1 means one run happened and the selection haptic was
        // already recorded when it did.
        QCOMPARE(probe.hapticsAtRun, QList<qsizetype>({1}));
        // The corner of the 24-point square lies outside the circle.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(39, 39));
        // The corner click neither runs the action nor adds a haptic.
        QCOMPARE(probe.hapticsAtRun.size(), 1);
        const auto haptics = records.read(QStringLiteral("haptics.jsonl"));
        QCOMPARE(haptics.size(), 1);
        QCOMPARE(haptics.first().value(QStringLiteral("type")).toString(), QStringLiteral("selection"));
    }

    void dismissButtonClosesTheEnclosingScreen()
    {
        // The button sits one Item deeper than the screen's root, yet it must still reach the
        // root's dismissScreen function.
        auto screen = make("Item { property int dismissed: 0; function dismissScreen() { dismissed++ }\n"
                           "  Item { ToolbarDismissXButton { objectName: \"close\" } } }");
        QVERIFY(screen);
        // Calling activate directly checks the action itself, without sending any input.
        QMetaObject::invokeMethod(child(screen.get(), "close"), "activate");
        QCOMPARE(screen->property("dismissed").toInt(), 1);
    }

    // Opened again while it still falls, a sheet drops the falling screen
    // and shows a new one: a screen and its view models serve one opening.
    void sheetOpenedAgainWhileFallingMakesANewScreen()
    {
        auto owner = make("Item { width: 390; height: 844\n"
                          "  Sheet { objectName: \"sheet\"; content: Component { Item {} } } }");
        QVERIFY(owner);
        QQuickItem *sheet = child(owner.get(), "sheet");
        sheet->setProperty("presented", true);
        // The sheet must be fully open before its first screen is taken.
        QTRY_COMPARE(sheet->property("progress").toReal(), 1.0);
        // The QPointer turns null when the first screen is destroyed, and that is checked later.
        const QPointer<QQuickItem> first = sheet->property("screen").value<QQuickItem *>();
        QVERIFY(first);
        sheet->setProperty("presented", false);
        // Waits until the sheet is part way down: below 0.8 but not yet at 0.
        QVERIFY(QTest::qWaitFor([sheet] { return sheet->property("progress").toReal() < 0.8; }));
        QVERIFY(sheet->property("progress").toReal() > 0);
        sheet->setProperty("presented", true);
        QQuickItem *second = sheet->property("screen").value<QQuickItem *>();
        QVERIFY(second);
        QVERIFY(second != first);
        QTRY_VERIFY(!first);
        QTRY_COMPARE(sheet->property("progress").toReal(), 1.0);
        QCOMPARE(sheet->property("screen").value<QQuickItem *>(), second);
    }

    // The start point walks the unit square clockwise: top-left at 0, top-middle at 1/8, top-right
    // at 1/4, bottom-right at 1/2 and left-middle at 7/8. The end point is always the opposite
    // point (1−x, 1−y).
    void borderStartWalksTheEdgeClockwise_data()
    {
        QTest::addColumn<qreal>("phase");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::newRow("0") << 0.0 << QPointF(0, 0) << QPointF(1, 1);
        QTest::newRow("1/8") << 0.125 << QPointF(0.5, 0) << QPointF(0.5, 1);
        QTest::newRow("1/4") << 0.25 << QPointF(1, 0) << QPointF(0, 1);
        QTest::newRow("1/2") << 0.5 << QPointF(1, 1) << QPointF(0, 0);
        QTest::newRow("3/4") << 0.75 << QPointF(0, 1) << QPointF(1, 0);
        QTest::newRow("7/8") << 0.875 << QPointF(0, 0.5) << QPointF(1, 0.5);
    }
    void borderStartWalksTheEdgeClockwise()
    {
        QFETCH(qreal, phase);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QCOMPARE(BorderGradientMotion::startPoint(phase), start);
        QCOMPARE(BorderGradientMotion::endPoint(phase), end);
    }

    // The phase repeats every 5000 ms. For example, 1'700'000'001'250 mod 5000 is 1250, and 1250
    // divided by 5000 gives 0.25.
    void borderPhaseComesFromTheWallClock()
    {
        const auto at = [](qint64 ms) {
            return BorderGradientMotion::phase(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        };
        QCOMPARE(at(0), 0.0);
        QCOMPARE(at(2500), 0.5);
        QCOMPARE(at(5000), 0.0);
        QCOMPARE(at(1'700'000'001'250), 0.25);
    }

    // Drawn by the scene graph as the window draws it. The gradient square is
    // as wide as the area: it overhangs a wide area and leaves the top and
    // bottom of a tall one empty.
    void borderCoversOnlyTheCentredSquare()
    {
        // Each call makes its own window, which is destroyed on return. A null image means
        // creation or exposure failed.
        const auto draw = [this](QSize size) {
            QQuickWindow window;
            window.resize(size);
            auto border = make(QStringLiteral("AnimatedGradientBorderView { width: %1; height: %2 }")
                                       .arg(size.width())
                                       .arg(size.height())
                                       .toUtf8());
            if (!border)
                return QImage();
            border->setParentItem(window.contentItem());
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return QImage();
            return window.grabWindow().convertToFormat(QImage::Format_ARGB32);
        };
        // Where the window is blank, the border left it unpainted.
        const auto painted = [](const QImage &image, int x, int y) {
            // The centre pixel stands for the blank window, because the border paints only near
            // the edges.
            return image.pixel(x, y) != image.pixel(image.width() / 2, image.height() / 2);
        };
        const QImage wide = draw(QSize(200, 60));
        QVERIFY(!wide.isNull());
        // In the 200 by 60 area the gradient square is 200 wide and overhangs, so all four edge
        // midpoints are painted.
        QVERIFY(painted(wide, 100, 0));
        QVERIFY(painted(wide, 100, 59));
        QVERIFY(painted(wide, 0, 30));
        QVERIFY(painted(wide, 199, 30));
        QVERIFY(!painted(wide, 100, 2)); // only the inner 1-point half shows
        QVERIFY(!painted(wide, 2, 30));
        QVERIFY(!painted(wide, 1, 1)); // outside the rounded corner

        const QImage tall = draw(QSize(60, 200));
        QVERIFY(!tall.isNull());
        // In the 60 by 200 area the square covers only y 70 to 130. Its top edge and the point at
        // y 60 on the left stay blank, while y 100 on both sides is painted.
        QVERIFY(!painted(tall, 30, 0));
        QVERIFY(!painted(tall, 0, 60));
        QVERIFY(painted(tall, 0, 100));
        QVERIFY(painted(tall, 59, 100));
    }

    // The band the vertex road draws: as much area as the rounded outline
    // less the outline moved 1 inwards, inside the area and, on a tall one,
    // inside the centred square.
    void borderBandCoversTheInnerHalfOfTheStroke_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("visibleArea");
        // The area of a rounded rectangle is w·h less (4−π)·r² for its four corners, and the band
        // is that outer area minus the one inset by 1. For example, the wide row gives 806 −
        // 35·(4−π) ≈ 775.96.
        const auto band = [](qreal w, qreal h, qreal r) {
            const auto rounded = [](qreal w, qreal h, qreal r) { return w * h - (4 - M_PI) * r * r; };
            return rounded(w, h, r) - rounded(w - 2, h - 2, r - 1);
        };
        QTest::newRow("wide") << QSizeF(345, 60) << band(345, 60, 18);
        QTest::newRow("square") << QSizeF(80, 80) << band(80, 80, 18);
        // Here the radius 18 given to the geometry is expected to shrink to 10, half the 20
        // height.
        QTest::newRow("small corners") << QSizeF(30, 20) << band(30, 20, 10);
        // The square 60 high leaves 70 above and below: two 60-long stretches
        // of the side walls, 1 wide each.
        QTest::newRow("tall") << QSizeF(60, 200) << 2.0 * 60;
    }
    void borderBandCoversTheInnerHalfOfTheStroke()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, visibleArea);
        // The result is a flat list in which each three points make one triangle.
        const QList<QPointF> points = GradientRingGeometry::triangles(size, 18, 1);
        QCOMPARE(points.size() % 3, 0);
        // This is the top of the centred square on a tall area, and 0 otherwise. For 60 by 200 it
        // is (200−60)/2 = 70.
        const qreal top = std::max<qreal>(0, (size.height() - size.width()) / 2);
        qreal area = 0;
        for (qsizetype i = 0; i < points.size(); i += 3) {
            const QPointF a = points[i], b = points[i + 1], c = points[i + 2];
            // Half the absolute cross product of two sides gives each triangle's area.
            area += std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
            for (const QPointF &p : {a, b, c}) {
                QVERIFY2(p.x() >= -1e-9 && p.x() <= size.width() + 1e-9 && p.y() >= top - 1e-9
                                 && p.y() <= size.height() - top + 1e-9,
                         qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            }
        }
        // The summed area must be within 0.5 percent of the expected band.
        QVERIFY2(std::abs(area - visibleArea) < visibleArea * 0.005,
                 qPrintable(QStringLiteral("%1 against %2").arg(area).arg(visibleArea)));
    }

    // The position is 0 at the start point and 1 at the end, stays clamped beyond either end, and
    // is measured along the line between them. In the wide 100 by 60 row the square runs from y
    // −20 to 80. At phase 1/8 the line goes from (50,−20) to (50,80), so y 0 gives 20/100 = 0.2
    // and y 60 gives 0.8.
    void borderGradientStopsChangingPastItsEnds_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("phase");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<qreal>("position");
        // Phase 0 runs from the top leading corner to the bottom trailing one.
        QTest::newRow("start") << QSizeF(100, 100) << 0.0 << QPointF(0, 0) << 0.0;
        QTest::newRow("end") << QSizeF(100, 100) << 0.0 << QPointF(100, 100) << 1.0;
        QTest::newRow("middle") << QSizeF(100, 100) << 0.0 << QPointF(100, 0) << 0.5;
        // At 1/4 the start is the top trailing corner.
        QTest::newRow("turned") << QSizeF(100, 100) << 0.25 << QPointF(100, 0) << 0.0;
        // Phase 1/16: from (1/4, 0) to (3/4, 1); the bottom trailing corner lies past the end.
        QTest::newRow("past the end") << QSizeF(100, 100) << 0.0625 << QPointF(100, 100) << 1.0;
        QTest::newRow("before the start") << QSizeF(100, 100) << 0.0625 << QPointF(0, 0) << 0.0;
        // A wide area: the square overhangs, so the top edge sits 20 below its top.
        QTest::newRow("wide, top edge") << QSizeF(100, 60) << 0.125 << QPointF(50, 0) << 0.2;
        QTest::newRow("wide, bottom edge") << QSizeF(100, 60) << 0.125 << QPointF(50, 60) << 0.8;
    }
    void borderGradientStopsChangingPastItsEnds()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, phase);
        QFETCH(QPointF, point);
        QFETCH(qreal, position);
        // The start and end points come in unit-square terms and are placed on the centred square
        // by gradientPosition.
        const qreal at = GradientRingGeometry::gradientPosition(point, size, BorderGradientMotion::startPoint(phase),
                                                                BorderGradientMotion::endPoint(phase));
        QVERIFY2(qAbs(at - position) < 1e-9, qPrintable(QString::number(at)));
    }

    // The end points move only while the border shows and runs; frames stop
    // with them, and a resumed border takes its phase from the clock again.
    void borderMovesOnlyWhileShown_data()
    {
        // The border moves only when its parent is visible and running is true.
        QTest::addColumn<bool>("parentVisible");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("moves");
        QTest::newRow("shown") << true << true << true;
        QTest::newRow("parent hidden") << false << true << false;
        QTest::newRow("not running") << true << false << false;
    }
    void borderMovesOnlyWhileShown()
    {
        QFETCH(bool, parentVisible);
        QFETCH(bool, running);
        QFETCH(bool, moves);
        QQuickWindow window;
        window.resize(200, 100);
        auto root = make("Item { anchors.fill: parent\n"
                         "  AnimatedGradientBorderView { anchors.fill: parent } }");
        QVERIFY(root);
        root->setParentItem(window.contentItem());
        auto *border = root->childItems().first();
        auto *motion = border->findChild<BorderGradientMotion *>("borderMotion");
        QVERIFY(motion);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QTRY is used because the motion starts only once the window is showing.
        QTRY_VERIFY(motion->isActive());

        root->setVisible(parentVisible);
        border->setProperty("running", running);
        QCOMPARE(motion->isActive(), moves);
        // The QML active property must agree with the motion.
        QCOMPARE(border->property("active").toBool(), moves);

        QSignalSpy moved(motion, &BorderGradientMotion::pointsChanged);
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        if (moves) {
            // Over 400 ms a moving border must send at least two point changes and swap at least
            // two frames.
            QTest::qWait(400);
            QVERIFY(moved.size() >= 2);
            QVERIFY(frames.size() >= 2);
        } else {
            // The frame showing the change may still come; then all is still.
            const bool quiet = QTest::qWaitFor([&frames] {
                frames.clear();
                QTest::qWait(200);
                return frames.isEmpty();
            }, 5000);
            QVERIFY(quiet);
            // No point changed at any time during the quiet wait.
            QCOMPARE(moved.size(), 0);
        }

        // Back on show: in step with the clock at once.
        root->setVisible(true);
        border->setProperty("running", true);
        QVERIFY(motion->isActive());
        // The start point is compared with one worked out from the current clock. A resumed border
        // therefore jumps to the clock's phase rather than carrying on from where it stopped.
        const QPointF expected =
                BorderGradientMotion::startPoint(BorderGradientMotion::phase(QDateTime::currentDateTimeUtc()));
        QVERIFY2((motion->startPoint() - expected).manhattanLength() < 0.05,
                 qPrintable(QStringLiteral("%1,%2").arg(motion->startPoint().x()).arg(motion->startPoint().y())));
    }

    void borderStopsWhenItsWindowHides()
    {
        QQuickWindow window;
        window.resize(200, 100);
        auto border = make("AnimatedGradientBorderView { width: 200; height: 100 }");
        QVERIFY(border);
        auto *motion = border->findChild<BorderGradientMotion *>("borderMotion");
        // An item made but not yet placed in a window does not animate.
        QVERIFY(!motion->isActive()); // in no window yet
        border->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(motion->isActive());
        window.hide();
        QVERIFY(!motion->isActive());
        // Once detached, the border stays stopped even after its old window shows again.
        border->setParentItem(nullptr);
        window.show();
        QVERIFY(!motion->isActive());
    }

    void tapsPassThroughTheBorder()
    {
        QQuickWindow window;
        window.resize(200, 100);
        auto root = make("Item { anchors.fill: parent; property int taps: 0\n"
                         "  MouseArea { anchors.fill: parent; onClicked: parent.taps++ }\n"
                         "  AnimatedGradientBorderView { anchors.fill: parent } }");
        QVERIFY(root);
        root->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A tap in the middle and one on the top edge, where the band is drawn, must both reach
        // the MouseArea beneath the border.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 0));
        QCOMPARE(root->property("taps").toInt(), 2);
    }
};

QTEST_MAIN(TestSharedViews)

} // namespace tst_SharedViews

#include "tst_SharedViews.moc"
