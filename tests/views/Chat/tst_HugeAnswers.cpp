// A huge answer arrives whole, as a student meets it in the app: its preview
// shows in the chat, "Read more" opens it, and its last paragraph can be
// scrolled to and is drawn.

#include "common/chat/CategoryModel.h"
#include "formulo/AnswerRowItem.h"
#include "support/AppHarness.h"
#include "support/FakeReply.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

using Formulo::AnswerRowItem;
using Formulo::AnswerRowRef;
using Formulo::AnswerRows;

namespace {

QString manyParagraphs()
{
    QString text = QStringLiteral("Title: A long essay\n");
    for (int paragraph = 1; text.size() < 100 * 1000; ++paragraph) {
        text += QStringLiteral("Paragraph %1 weighs the sources with $x_{%2} = %1$ and sets out why the "
                               "argument holds, where it is weak, and what to ask next.\n\n")
                    .arg(paragraph).arg(paragraph % 50);
    }
    return text + QStringLiteral("$$\\int_0^{1} x\\,dx = \\frac{1}{2}$$");
}

int rowCount(QQuickItem *chat)
{
    auto *messages = chat->property("messagesViewModel").value<MessagesViewModel *>();
    return messages ? messages->messages()->count() : -1;
}

QRect sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

// Pixels in the rectangle that are not the colour at `background`.
int inkedPixels(const QImage &image, const QRect &rect, QPoint background)
{
    const QColor paper = image.pixelColor(background);
    int inked = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            inked += image.pixelColor(x, y) != paper ? 1 : 0;
    }
    return inked;
}

AnswerRowItem *rowItem(QQuickItem *list, int index)
{
    return static_cast<AnswerRowItem *>(ItemTree::first(list, [index](QQuickItem *item) {
        auto *row = qobject_cast<AnswerRowItem *>(item);
        return row && row->row().value<AnswerRowRef>().index == index;
    }));
}

} // namespace

class TestHugeAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
    }

    void arrivesWholeToItsLastParagraph_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<AnswerRowItem::Kind>("lastKind");
        QTest::newRow("paragraphs, a display equation last") << manyParagraphs() << AnswerRowItem::Kind::equationImage;
    }

    void arrivesWholeToItsLastParagraph()
    {
        QFETCH(QString, answer);
        QFETCH(AnswerRowItem::Kind, lastKind);
        AppHarness app;
        app.cloudFunction().setDefaultReply(FakeReply::answer(answer));
        QVERIFY(app.launchToTabs());
        QQuickItem *picker = app.screen(QStringLiteral("typeHost"));
        QVERIFY(UserInput::tap(app.window(), ItemTree::named(picker, QStringLiteral("tile_%1").arg(int(CategoryModel::essay)))));
        QQuickItem *chat = nullptr;
        QTRY_VERIFY((chat = app.screen(QStringLiteral("chatSheet"))) && rowCount(chat) == 1);
        QQuickItem *field = ItemTree::named(chat, QStringLiteral("inputField"));
        QTRY_VERIFY(field->hasActiveFocus());
        UserInput::type(app.window(), QStringLiteral("A long essay, please"));
        QTest::keyClick(app.window(), Qt::Key_Return);

        // The preview shows the answer's beginning, laid out before its row came.
        QQuickItem *readMore = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((readMore = ItemTree::shownNamed(chat, QStringLiteral("readMoreButton"))), 120000);
        QQuickItem *preview = ItemTree::named(chat, QStringLiteral("previewBody"));
        auto *previewList = preview->childItems().value(0);
        QVERIFY(previewList);
        auto *previewRows = previewList->property("rows").value<AnswerRows *>();
        QVERIFY(previewRows->ready() && previewRows->count() > 0);
        QCOMPARE(preview->height(), 190.0);

        // The chat scrolls the new row into sight.
        QTRY_VERIFY(QRect(QPoint(), app.window()->size()).contains(sceneRect(readMore).center()));
        QVERIFY(UserInput::tap(app.window(), readMore));
        QQuickItem *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedAnswer"))), 120000);
        auto *rows = list->property("rows").value<AnswerRows *>();
        QVERIFY(rows->ready());
        const int last = rows->count() - 1;
        QVERIFY(last > 0);
        // Only what is in sight is built.
        QVERIFY(ItemTree::all(list, [](QQuickItem *item) { return qobject_cast<AnswerRowItem *>(item); }).size() < 40);

        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        AnswerRowItem *lastRow = nullptr;
        QTRY_VERIFY((lastRow = rowItem(list, last)) && sceneRect(list).contains(sceneRect(lastRow).center()));
        QCOMPARE(lastRow->kind(), lastKind);
        QTRY_VERIFY(inkedPixels(app.window()->grabWindow(), sceneRect(lastRow).adjusted(24, 0, -24, 0),
                                sceneRect(lastRow).topLeft() + QPoint(4, 2)) > 40);
    }
};

QTEST_MAIN(TestHugeAnswers)
#include "tst_HugeAnswers.moc"
