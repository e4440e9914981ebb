#include "formulo/MarkdownView.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using namespace Formulo;

class TestMarkdownLaTeX : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    QQuickWindow window;

    std::unique_ptr<QQuickItem> answer(const QString &text)
    {
        QQmlComponent component(&engine);
        component.setData("import Formulo\nMarkdownLaTeX { width: 300 }", QUrl());
        std::unique_ptr<QQuickItem> item(
            qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"text", text}})));
        if (!item)
            return item;
        item->setParentItem(window.contentItem());
        window.grabWindow();
        return item;
    }

    // The rows in order, each "markdown" or "latex".
    struct Row
    {
        QString kind;
        QQuickItem *item;
    };
    static QList<Row> rowsOf(QQuickItem *answer)
    {
        QList<Row> rows;
        for (QQuickItem *loader : answer->childItems()) {
            if (auto *item = loader->property("item").value<QQuickItem *>())
                rows.append({qobject_cast<MarkdownView *>(item) ? "markdown" : "latex", loader});
        }
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.item->y() < b.item->y(); });
        return rows;
    }

private slots:
    void initTestCase()
    {
        window.resize(300, 600);
        window.show();
    }

    void paragraphsShowAsMarkdownOrTeX()
    {
        auto view = answer("An **intro**.\n\nThe root is $x = 2$.\n\nThat is all.");
        QVERIFY(view);
        const QList<Row> rows = rowsOf(view.get());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].kind, "markdown");
        QCOMPARE(rows[1].kind, "latex");
        QCOMPARE(rows[2].kind, "markdown");
        QCOMPARE(rows[1].item->y() - (rows[0].item->y() + rows[0].item->height()), 8.0);
        // A TeX row keeps 8 points of its own below the view.
        auto *latex = rows[1].item->property("item").value<QQuickItem *>();
        QCOMPARE(rows[1].item->height() - latex->implicitHeight(), 8.0);
        for (const Row &row : rows)
            QCOMPARE(row.item->width(), 300.0);
    }

    void anEmptyAnswerShowsNothing()
    {
        auto view = answer("\n\n");
        QVERIFY(rowsOf(view.get()).isEmpty());
        QCOMPARE(view->height(), 0.0);
    }

    void markdownTakesTheFontSizeAndColour()
    {
        QQmlComponent component(&engine);
        component.setData("import Formulo\nMarkdownLaTeX { width: 300; fontSize: 20; color: 'red'; text: 'Hi' }",
                          QUrl());
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY(view);
        auto *markdown = view->childItems().first()->property("item").value<MarkdownView *>();
        QVERIFY(markdown);
        QCOMPARE(markdown->fontSize(), 20.0);
        QCOMPARE(markdown->color(), QColor("red"));
    }
};

QTEST_MAIN(TestMarkdownLaTeX)
#include "tst_MarkdownLaTeX.moc"
