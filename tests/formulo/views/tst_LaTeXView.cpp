/*
 * Tests the LaTeX QML view end to end through a shared QML engine and one shown 300×600 window.
 * make() compiles a QML snippet, parents the item into the window and renders a frame. Each view
 * is owned by a unique_ptr that deletes it when the test ends. Helpers find a view's LaTeXContent
 * child, collect descendants by type name in scene order, and read a Loader's current item. Tests
 * check the presentation shown before and after typesetting for each rendering style, and
 * inheritance of attached LaTeXSettings. They also cover equation number placement, styles applied
 * before the first parse, the shared typeset and image caches, scrollers and row spacing.
 * initTestCase has to run first, since make() relies on the window and typesetting on MathJax.
 */
#include "formulo/ComponentBlocksText.h"
#include "formulo/EquationNumber.h"
#include "formulo/LaTeX.h"
#include "formulo/LaTeXContent.h"
#include "formulo/LaTeXSettings.h"
#include "formulo/LaTeXStyle.h"
#include "formulo/MathJax.h"
#include "formulo/Renderer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTest>

#include <memory>

namespace tst_LaTeXView {

using namespace Formulo;
using Presentation = LaTeXContent::Presentation;

class TestLaTeXView : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    // Created and shown in initTestCase. make() parents every test item into its content item.
    std::unique_ptr<QQuickWindow> window;

    // Builds the QML (with QtQuick and Formulo imported) in a shown window.
    std::unique_ptr<QQuickItem> make(const QString &qml)
    {
        QQmlComponent component(&engine);
        // Prepends the two imports so snippets can use QtQuick and Formulo types directly; the URL
        // is empty.
        component.setData(("import QtQuick\nimport Formulo\n" + qml).toUtf8(), QUrl());
        // The returned unique_ptr owns the item, so each test's view is deleted when the test's
        // pointer goes out of scope.
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        if (!item) {
            // On a QML error the component errors are logged and an empty pointer is returned.
            qWarning() << component.errors();
            return item;
        }
        item->setParentItem(window->contentItem());
        // processEvents lets queued work run after parenting. grabWindow then renders a frame, so
        // polish and positioner layout have happened before the test reads geometry.
        QCoreApplication::processEvents();
        window->grabWindow(); // polishes positioners
        return item;
    }

    static LaTeXContent *contentOf(QQuickItem *item, const QString &name = {})
    {
        // An empty name means the item itself; otherwise the child is found by objectName. Returns
        // null when that child is missing.
        QObject *view = name.isEmpty() ? item : item->findChild<QObject *>(name);
        return view ? view->findChild<LaTeXContent *>() : nullptr;
    }

    // Visual descendants whose QML or C++ type name starts with `type`.
    static QList<QQuickItem *> itemsOf(QQuickItem *root, const QString &type)
    {
        QList<QQuickItem *> found;
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *child : children) {
            // Matching by prefix lets QML-defined types, whose class names carry more after the
            // type name, be found by the plain type name.
            QString name = QString::fromLatin1(child->metaObject()->className());
            // Dropping the namespace lets C++ types match by their short name.
            name.remove(QStringLiteral("Formulo::"));
            if (name.startsWith(type))
                found.append(child);
            // The search recurses into every child, so all descendants are collected, not just
            // direct children.
            found.append(itemsOf(child, type));
        }
        // Sorting by scene position, top to bottom then left to right, gives a stable order. For
        // example, a row's leading number comes before its trailing one.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            const QPointF pa = a->mapToScene({0, 0}), pb = b->mapToScene({0, 0});
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return found;
    }

    static QQuickItem *shownItem(QQuickItem *view)
    {
        for (QQuickItem *child : view->childItems()) {
            // Returns the item of the first Loader child, which holds whichever placeholder or
            // content is showing.
            if (QString(child->metaObject()->className()).contains("Loader"))
                return child->property("item").value<QQuickItem *>();
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(MathJax::shared(), "MathJax could not be made");
        window = std::make_unique<QQuickWindow>();
        // Views in the tests are 300 wide, so their left and right edges map to scene x 0 and 300.
        window->resize(300, 600);
        window->show();
    }

    void waitTypesetsAtOnceWithoutPublishing()
    {
        // No rendering style is set, so the default wait style applies.
        auto view = make("LaTeX { width: 300; latex: 'Wait for $w_1$' }");
        LaTeXContent *content = contentOf(view.get());
        // With wait, typesetting happens during creation. The view already shows blocks, the
        // equation (component 1, after "Wait for ") has its svg, and the asynchronous renderer
        // neither ran nor is running.
        QCOMPARE(content->presentation(), Presentation::blockViews);
        QVERIFY(content->shownBlockList().first().components[1].svg);
        QVERIFY(!content->renderer()->rendered());
        QVERIFY(!content->renderer()->isRendering());
        QVERIFY(view->implicitHeight() > 10);
    }

    // Each rendering style gives its own placeholder presentation while the asynchronous
    // typesetting runs.
    void placeholdersByRenderingStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<int>("placeholder");
        QTest::newRow("empty") << "empty" << "Empty $e_1 + e_2$" << int(Presentation::emptyPlaceholder);
        QTest::newRow("original") << "original" << "Original $o_1 + \\frac{o}{2}$"
                                  << int(Presentation::originalPlaceholder);
        QTest::newRow("progress") << "progress" << "Progress $p_1 + p_2$" << int(Presentation::progressPlaceholder);
    }
    void placeholdersByRenderingStyle()
    {
        QFETCH(QString, style);
        QFETCH(QString, latex);
        QFETCH(int, placeholder);
        auto view = make(QString("LaTeX { width: 300; latex: '%1'; "
                                 "LaTeXSettings.renderingStyle: LaTeXSettings.RenderingStyle.%2; "
                                 "LaTeXSettings.renderingAnimation: ({ duration: 100 }) }")
                             .arg(QString(latex).replace("\\", "\\\\"), style));
        LaTeXContent *content = contentOf(view.get());
        QCOMPARE(int(content->presentation()), placeholder);
        // The original placeholder shows the raw source, and the empty one shows no text.
        if (style == "original")
            QCOMPARE(shownItem(view.get())->property("text").toString(), latex);
        if (style == "empty")
            QCOMPARE(shownItem(view.get())->property("text").toString(), QString());
        QVERIFY(content->renderer()->isRendering());

        // Typesetting runs asynchronously, so the test waits up to 20 s. After that the blocks
        // show the svg, and the animation duration comes from renderingAnimation.
        QTRY_VERIFY_WITH_TIMEOUT(content->rendered(), 20000);
        QCOMPARE(content->presentation(), Presentation::blockViews);
        QVERIFY(content->shownBlockList().first().components[1].svg);
        QCOMPARE(content->animationDuration(), 100);
    }

    void textWithoutEquationsNeverWaits()
    {
        // With no equation there is nothing to typeset, so even the progress style shows blocks at
        // once and starts no rendering.
        auto view = make("LaTeX { latex: 'No maths'; "
                         "LaTeXSettings.renderingStyle: LaTeXSettings.RenderingStyle.progress }");
        QCOMPARE(contentOf(view.get())->presentation(), Presentation::blockViews);
        QVERIFY(!contentOf(view.get())->renderer()->isRendering());
    }

    void aSecondViewOfDrawnEquationsShowsThemAtOnce()
    {
        const QString qml = "LaTeX { width: 300; latex: 'Again $a_1^2$'; "
                            "LaTeXSettings.renderingStyle: LaTeXSettings.RenderingStyle.progress }";
        auto first = make(qml);
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(first.get())->rendered(), 20000);
        // Rendering a frame lets the rows draw the images. The second view with the same source
        // then shows blocks at once without starting a render.
        window->grabWindow(); // the rows draw the images

        auto second = make(qml);
        QCOMPARE(contentOf(second.get())->presentation(), Presentation::blockViews);
        QVERIFY(!contentOf(second.get())->renderer()->isRendering());
    }

    void aHiddenViewStillReceivesItsResult()
    {
        // A hidden view still typesets and reaches rendered.
        auto view = make("LaTeX { visible: false; latex: 'Hidden $h_1$'; "
                         "LaTeXSettings.renderingStyle: LaTeXSettings.RenderingStyle.empty }");
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(view.get())->rendered(), 20000);
    }

    void aResultArrivingAfterItsViewIsGoneTouchesNothing()
    {
        // Each view starts rendering and is deleted at the end of its loop pass, before its result
        // can arrive.
        for (int i = 0; i < 5; ++i) {
            // Four backslashes in C++ become two in QML and one in the LaTeX.
            auto view = make(QString("LaTeX { latex: 'Gone $g_%1 + \\\\sqrt{%1}$'; "
                                     "LaTeXSettings.renderingStyle: LaTeXSettings.RenderingStyle.progress }")
                                 .arg(i));
            QVERIFY(contentOf(view.get())->renderer()->isRendering());
        }
        // Waiting for the thread pool and flushing posted events delivers the results of the
        // deleted views. The test has no checks after this and passes as long as that delivery
        // goes through.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    void preloadTypesetsBeforeTheViewIsShown()
    {
        auto view = make("Item { LaTeX { objectName: 'view'; latex: 'Soon $s_1$'; "
                         "LaTeXSettings.renderingStyle: LaTeXSettings.RenderingStyle.progress } }");
        auto *latexView = view->findChild<QQuickItem *>("view");
        // preload is called on the nested view directly, and typesetting must finish for it.
        QMetaObject::invokeMethod(latexView, "preload");
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(latexView)->rendered(), 20000);
    }

    void settingsAreInheritedAndOverridden()
    {
        // The outer Item sets blockText and error mode. The inner Item overrides only blockMode,
        // with alwaysInline.
        auto tree = make("Item {"
                         "  LaTeXSettings.blockMode: LaTeXSettings.BlockMode.blockText;"
                         "  LaTeXSettings.errorMode: LaTeXSettings.ErrorMode.error;"
                         "  LaTeX { objectName: 'outer'; latex: 'Out $q_1$' }"
                         "  Item { objectName: 'inner';"
                         "    LaTeXSettings.blockMode: LaTeXSettings.BlockMode.alwaysInline;"
                         "    LaTeX { objectName: 'deep'; latex: 'In $q_2$' } } }");
        auto *inner = tree->findChild<QQuickItem *>("inner");
        QCOMPARE(contentOf(tree.get(), "outer")->presentation(), Presentation::blockText);
        QCOMPARE(contentOf(tree.get(), "deep")->presentation(), Presentation::alwaysInlineText);
        // The deep view inherits error mode from the outer Item. Settings nobody set keep their
        // defaults: no equation numbers and the wait style.
        const RenderingSettings deep = LaTeXSettingsAttached::settingsFor(contentOf(tree.get(), "deep"));
        QCOMPARE(deep.errorMode, ErrorMode::error);
        QCOMPARE(deep.equationNumberMode, EquationNumberMode::none);
        QCOMPARE(deep.renderingStyle, RenderingStyle::wait);

        // A change above reaches the views below; the nearer setting still wins.
        LaTeXSettingsAttached::of(tree.get())->setBlockMode(BlockMode::blockViews);
        QCOMPARE(contentOf(tree.get(), "outer")->presentation(), Presentation::blockViews);
        QCOMPARE(contentOf(tree.get(), "deep")->presentation(), Presentation::alwaysInlineText);
        LaTeXSettingsAttached::of(inner)->resetBlockMode();
        QCOMPARE(contentOf(tree.get(), "deep")->presentation(), Presentation::blockViews);
    }

    void defaultsWithNothingSet()
    {
        auto item = make("Item {}");
        const RenderingSettings settings = LaTeXSettingsAttached::settingsFor(item.get());
        QCOMPARE(settings.imageRenderingMode, ImageRenderingMode::templateImage);
        QCOMPARE(settings.errorMode, ErrorMode::original);
        QCOMPARE(settings.blockMode, BlockMode::blockViews);
        QCOMPARE(settings.renderingStyle, RenderingStyle::wait);
        // The default number format wraps the number in parentheses.
        QCOMPARE(settings.formatEquationNumber(12), "(12)");
        QVERIFY(!settings.renderingAnimation);
    }

    void numbersStandAtTheirEdge_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("left") << "left";
        QTest::newRow("right") << "right";
    }
    void numbersStandAtTheirEdge()
    {
        QFETCH(QString, mode);
        // Two display equations give two rows. Each row has a leading and a trailing
        // EquationNumber, so the sorted list holds four: indexes 0 and 1 for the first row, 2 and
        // 3 for the second.
        auto view = make(QString("LaTeX { width: 300; latex: 'Text\\n$$n_1$$\\nmore $$n_2$$'; "
                                 "LaTeXSettings.equationNumberMode: LaTeXSettings.EquationNumberMode.%1;"
                                 "LaTeXSettings.formatEquationNumber: function(n) { return '<' + n + '>' } }")
                             .arg(mode));
        QList<EquationNumber *> numbers;
        for (QQuickItem *item : itemsOf(view.get(), "EquationNumber"))
            numbers.append(qobject_cast<EquationNumber *>(item));
        QCOMPARE(numbers.size(), 4);
        const bool left = mode == "left";
        // The custom format function gives "<1>" and "<2>", in the order the equations appear.
        QCOMPARE(numbers[0]->text(), "<1>");
        QCOMPARE(numbers[2]->text(), "<2>");
        for (int row = 0; row < 2; ++row) {
            EquationNumber *leading = numbers[2 * row];
            EquationNumber *trailing = numbers[2 * row + 1];
            QCOMPARE(leading->numberShown(), left);
            QCOMPARE(trailing->numberShown(), !left);
            QCOMPARE(leading->width(), trailing->width()); // the hidden twin takes the same room
            // The leading number starts at the view's left edge (scene x 0), and the trailing one
            // ends at its right edge (300).
            QCOMPARE(leading->mapToScene({0, 0}).x(), 0.0);
            QCOMPARE(trailing->mapToScene({trailing->width(), 0}).x(), 300.0);
        }
    }

    // The type's reads of the cache every view shares: a view's new equation
    // adds one typeset record, found by its key, and one image.
    void theTypeReadsTheSharedCache()
    {
        // The equation's TeX is unique to this test, so each shared cache grows by exactly one
        // entry.
        const qsizetype records = LaTeX::dataCache().count();
        const qsizetype images = LaTeX::imageCache().count();
        auto view = make("LaTeX { width: 300; latex: 'Kept $k_{9}^{kept}$' }");
        QVERIFY(view);
        QCOMPARE(LaTeX::dataCache().count(), records + 1);
        QCOMPARE(LaTeX::imageCache().count(), images + 1);

        // The record's key is the TeX, the inline-equation conversion options and the default TeX
        // options. The stored bytes decode to the same SVG the view shows.
        const SVGCacheKey key{QStringLiteral("k_{9}^{kept}"), conversionOptions(ComponentType::inlineEquation),
                              makeTeXOptions(false, ErrorMode::original)};
        const std::optional<QByteArray> stored = LaTeX::dataCache().value(key);
        QVERIFY(stored);
        const std::optional<SVG> record = SVG::decoded(*stored);
        QVERIFY(record);
        const std::optional<SVG> shown = contentOf(view.get())->shownBlockList().first().components.at(1).svg;
        QVERIFY(shown);
        QVERIFY(*shown == *record);
        // A key that differs only in the TeX finds nothing.
        QVERIFY(!LaTeX::dataCache().value(SVGCacheKey{QStringLiteral("k_{9}^{never}"), key.conversionOptions,
                                                      key.texOptions}));
    }

    // A style's settings are in force from the view's first parse; the other
    // settings keep what is set around the view.
    void stylesPutTheirSettingsInForce_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::newRow("default") << false;
        QTest::newRow("standard") << true;
    }
    void stylesPutTheirSettingsInForce()
    {
        QFETCH(bool, standard);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Formulo\n"
                          "Item {"
                          "  LaTeXSettings.imageRenderingMode: LaTeXSettings.ImageRenderingMode.original;"
                          "  LaTeXSettings.errorMode: LaTeXSettings.ErrorMode.error;"
                          "  LaTeXSettings.processEscapes: true;"
                          "  LaTeXSettings.equationNumberMode: LaTeXSettings.EquationNumberMode.left;"
                          "  LaTeXSettings.equationNumberStart: 5;"
                          "  LaTeXSettings.equationNumberOffset: 3;"
                          "  LaTeXSettings.formatEquationNumber: function(n) { return '<' + n + '>' };"
                          "  LaTeXSettings.renderingAnimation: ({ duration: 100 });"
                          "  LaTeX { objectName: 'view'; width: 300; latex: 'Fish &amp; chips\\n$$s_1$$' } }",
                          QUrl());
        // beginCreate leaves the tree incomplete, so makeBody can run on the view before
        // completeCreate, that is, before its first parse.
        std::unique_ptr<QQuickItem> tree(qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext())));
        QVERIFY2(tree, qPrintable(component.errorString()));
        auto *view = tree->findChild<QQuickItem *>("view");
        QVERIFY(view);
        const std::unique_ptr<LaTeXStyle> style = standard ? std::unique_ptr<LaTeXStyle>(new StandardLaTeXStyle)
                                                           : std::unique_ptr<LaTeXStyle>(new DefaultLaTeXStyle);
        // makeBody hands back the view itself as the body.
        QCOMPARE(style->makeBody(view), view);
        component.completeCreate();
        tree->setParentItem(window->contentItem());
        QCoreApplication::processEvents();
        window->grabWindow();

        LaTeXContent *content = contentOf(view);
        // The settings set around the view, as they stand once its bindings have run.
        const RenderingSettings around = LaTeXSettingsAttached::settingsFor(view);
        const RenderingSettings inForce = LaTeXSettingsAttached::settingsFor(content);
        // Standard style turns on HTML decoding, right-side numbers and the "(n)" format. Default
        // style keeps what was set around the view: left numbers and "<n>".
        QCOMPARE(inForce.unencodeHTML, standard);
        QCOMPARE(inForce.equationNumberMode, standard ? EquationNumberMode::right : EquationNumberMode::left);
        QCOMPARE(inForce.formatEquationNumber(12), standard ? "(12)" : "<12>");
        // Every setting the style does not set must equal the one set around the view.
        QCOMPARE(inForce.imageRenderingMode, around.imageRenderingMode);
        QCOMPARE(inForce.errorMode, around.errorMode);
        QCOMPARE(inForce.parsingMode, around.parsingMode);
        QCOMPARE(inForce.blockMode, around.blockMode);
        QCOMPARE(inForce.processEscapes, around.processEscapes);
        QCOMPARE(inForce.equationNumberStart, around.equationNumberStart);
        QCOMPARE(inForce.equationNumberOffset, around.equationNumberOffset);
        QCOMPARE(inForce.renderingStyle, around.renderingStyle);
        QCOMPARE(inForce.renderingAnimation, around.renderingAnimation);

        // What the student sees: the reference decoded, the number at its edge.
        const QString text = content->shownBlockList().first().components.first().text;
        QVERIFY2(text.startsWith(standard ? "Fish & chips" : "Fish &amp; chips"), qPrintable(text));
        QList<EquationNumber *> numbers;
        for (QQuickItem *item : itemsOf(view, "EquationNumber"))
            numbers.append(qobject_cast<EquationNumber *>(item));
        // One display equation gives one row with two number items. Numbering starts at 5, so the
        // first number reads 5 in the active format.
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(numbers[0]->text(), standard ? "(5)" : "<5>");
        // The leading number is shown only under the default style, where the mode is left.
        QCOMPARE(numbers[0]->numberShown(), !standard);
        QCOMPARE(numbers[1]->numberShown(), standard);
    }

    void scrollerCentresNarrowAndScrollsWide()
    {
        // The first display is a single letter, narrower than 300. The second is a 20-column
        // matrix, wider than 300.
        auto view = make("LaTeX { width: 300; latex: '$$m$$\\n"
                         "$$\\\\begin{pmatrix} 1&2&3&4&5&6&7&8&9&10&11&12&13&14&15&16&17&18&19&20 \\\\end{pmatrix}$$' }");
        const QList<QQuickItem *> scrollers = itemsOf(view.get(), "HorizontalImageScroller");
        QCOMPARE(scrollers.size(), 2);
        for (QQuickItem *scroller : scrollers) {
            const qreal imageWidth = scroller->property("imageWidth").toReal();
            // Each scroller spans the full view width and is as high as its image. Its content is
            // the wider of 300 and the image.
            QCOMPARE(scroller->width(), 300.0);
            QCOMPARE(scroller->height(), scroller->implicitHeight()); // as high as the image
            QCOMPARE(scroller->property("contentWidth").toReal(), qMax(300.0, imageWidth));
        }
        auto *narrow = scrollers[0];
        QVERIFY(narrow->property("imageWidth").toReal() < 300);
        QQuickItem *picture = itemsOf(narrow, "EquationImage").value(0);
        QVERIFY(picture);
        // The narrow image is centred, so its midpoint is at 150, half of 300.
        QCOMPARE(picture->x() + picture->width() / 2, 150.0);

        auto *wide = scrollers[1];
        QVERIFY(wide->property("imageWidth").toReal() > 300);
        // The wide content can scroll: contentX keeps the 100 set, and the view is no longer at
        // its start.
        wide->setProperty("contentX", 100);
        QCOMPARE(wide->property("contentX").toReal(), 100.0);
        QVERIFY(!wide->property("atXBeginning").toBool());
    }

    void emptyBlocksAddNoHeight()
    {
        // The lone display equation leaves empty blocks around it.
        auto withEmpty = make("LaTeX { width: 300; latex: '$$e=1$$' }");
        // Typesetting a lone display equation leaves empty blocks beside it in the shown list.
        const QList<ComponentBlock> blocks = contentOf(withEmpty.get())->shownBlockList();
        QVERIFY(std::any_of(blocks.begin(), blocks.end(), [](const auto &b) { return b.components.isEmpty(); }));
        QQuickItem *scroller = itemsOf(withEmpty.get(), "HorizontalImageScroller").value(0);
        QVERIFY(scroller);
        // The view is exactly as tall as the scroller, so the empty blocks add no height.
        QCOMPARE(withEmpty->implicitHeight(), scroller->height());
    }

    void rowsAreFourPointsApart()
    {
        auto view = make("LaTeX { width: 300; latex: 'Above\\n$$r_1$$\\nbelow' }");
        // Text rows and scroller rows are gathered together and then sorted by their top edge.
        QList<QQuickItem *> rows = itemsOf(view.get(), "ComponentBlockText")
                                   + itemsOf(view.get(), "HorizontalImageScroller");
        std::sort(rows.begin(), rows.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
        QCOMPARE(rows.size(), 3);
        for (int i = 1; i < rows.size(); ++i) {
            // The gap is measured from the bottom of one row to the top of the next.
            const qreal gap = rows[i]->mapToScene({0, 0}).y() - rows[i - 1]->mapToScene({0, rows[i - 1]->height()}).y();
            QCOMPARE(gap, 4.0);
        }
    }
};

QTEST_MAIN(TestLaTeXView)

} // namespace tst_LaTeXView

#include "tst_LaTeXView.moc"
