// A huge answer, as a student meets it in the app: it arrives and shows its
// preview, "Read more" opens it whole to its last paragraph, and once the
// chat is closed the app still answers taps and the chat reopens from the
// history with the answer in it.

#include "formulo/AnswerRowItem.h"
#include "support/AppHarness.h"
#include "support/ChatScreen.h"
#include "support/FakeReply.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <utility>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

using Formulo::AnswerRowItem;
using Formulo::AnswerRowRef;
using Formulo::AnswerRows;

namespace {

// Laying out and typesetting these takes a while on a busy machine.
constexpr int hugeWait = 90000;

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

// No blank line anywhere: one paragraph, laid out as one text.
QString oneParagraph()
{
    QString text = QStringLiteral("Title: One long paragraph\n");
    for (int sentence = 1; text.size() < 300 * 1000; ++sentence)
        text += QStringLiteral("Sentence %1 goes on about the question without a break. ").arg(sentence);
    return text;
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

bool inSight(QQuickWindow *window, QQuickItem *item)
{
    return QRect(QPoint(), window->size()).contains(sceneRect(item).center());
}

} // namespace

class TestHugeAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void showsWholeAndTheAppGoesOn_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<AnswerRowItem::Kind>("lastKind");
        QTest::newRow("paragraphs, a display equation last") << manyParagraphs() << AnswerRowItem::Kind::equationImage;
        QTest::newRow("one long paragraph") << oneParagraph() << AnswerRowItem::Kind::text;
    }

    void showsWholeAndTheAppGoesOn()
    {
        QFETCH(QString, answer);
        QFETCH(AnswerRowItem::Kind, lastKind);
        AppHarness app;
        app.cloudFunction().setDefaultReply(FakeReply::answer(answer));
        QVERIFY(app.launchToTabs());
        QQuickItem *chat = openEssayChat(app);
        QVERIFY(chat);
        QQuickItem *field = ItemTree::named(chat, QStringLiteral("inputField"));
        QTRY_VERIFY(field->hasActiveFocus());
        UserInput::type(app.window(), QStringLiteral("A long essay, please"));
        QTest::keyClick(app.window(), Qt::Key_Return);

        // The preview shows the answer's beginning, laid out before its row came.
        QQuickItem *readMore = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((readMore = ItemTree::shownNamed(chat, QStringLiteral("readMoreButton"))), hugeWait);
        QQuickItem *preview = ItemTree::named(chat, QStringLiteral("previewBody"));
        auto *previewRows = preview->childItems().value(0)->property("rows").value<AnswerRows *>();
        QVERIFY(previewRows->ready() && previewRows->count() > 0);
        QCOMPARE(preview->height(), 190.0);

        // The chat scrolls the new row into sight, where it comes to rest;
        // "Read more" opens the whole answer.
        // Still for half a second: on a loaded machine the scroll can pause between two frames.
        auto stillInSight = [&, lastSeen = QRect(), stillPolls = 0]() mutable {
            const QRect seen = sceneRect(readMore);
            const bool still = std::exchange(lastSeen, seen) == seen && inSight(app.window(), readMore);
            stillPolls = still ? stillPolls + 1 : 0;
            return stillPolls >= 10;
        };
        QTRY_VERIFY_WITH_TIMEOUT(stillInSight(), hugeWait);
        QVERIFY(UserInput::tap(app.window(), readMore));
        QQuickItem *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedAnswer"))), hugeWait);
        auto *rows = list->property("rows").value<AnswerRows *>();
        QVERIFY(rows->ready());
        const int last = rows->count() - 1;
        QVERIFY(last > 0);
        // Only what is in sight is built.
        QVERIFY(ItemTree::all(list, [](QQuickItem *item) { return qobject_cast<AnswerRowItem *>(item); }).size() < 40);

        // Swiped once the sheet has come up.
        QQuickItem *detailed = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedSheet"));
        QVERIFY(detailed);
        QTRY_VERIFY_WITH_TIMEOUT(detailed->property("covering").toBool(), hugeWait);
        QVERIFY(UserInput::swipeToEnd(app.window(), list));
        AnswerRowItem *lastRow = nullptr;
        QTRY_VERIFY((lastRow = rowItem(list, last)) && sceneRect(list).contains(sceneRect(lastRow).center()));
        QCOMPARE(lastRow->kind(), lastKind);
        QTRY_VERIFY(inkedPixels(app.window()->grabWindow(), sceneRect(lastRow).adjusted(24, 0, -24, 0),
                                sceneRect(lastRow).topLeft() + QPoint(4, 2)) > 40);

        // Closed, the detailed answer and then the chat give the app back.
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(detailed, QStringLiteral("closeButton"))));
        QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedAnswer")));
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(chat, QStringLiteral("closeButton"))));
        QTRY_VERIFY(!app.screen(QStringLiteral("chatSheet")));

        // The history lists the chat, and it reopens with the answer's preview.
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))));
        QQuickItem *historyRow = nullptr;
        QTRY_VERIFY((historyRow = ItemTree::first(app.window()->contentItem(), [](QQuickItem *item) {
                         return item->isVisible() && item->objectName().startsWith(QLatin1String("historyRow-"));
                     })));
        QVERIFY(UserInput::tap(app.window(), historyRow));
        // Checked once the sheet has come up: out of sight, its rows are still being made.
        QQuickItem *storedSheet = app.item(QStringLiteral("readChatSheet"));
        QTRY_VERIFY_WITH_TIMEOUT(storedSheet->property("covering").toBool(), hugeWait);
        QQuickItem *stored = app.screen(QStringLiteral("readChatSheet"));
        QVERIFY(ItemTree::shownNamed(stored, QStringLiteral("readMoreButton")));
        auto *storedRows = ItemTree::named(stored, QStringLiteral("previewBody"))->childItems().value(0)
                               ->property("rows").value<AnswerRows *>();
        QVERIFY(storedRows->ready() && storedRows->count() > 0);
    }
};

QTEST_MAIN(TestHugeAnswers)
#include "tst_HugeAnswers.moc"
