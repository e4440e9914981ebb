// A huge answer, as a student meets it in the app: it arrives and shows its
// preview, "Read more" opens it whole to its last paragraph, and once the
// chat is closed the app still answers taps and the chat reopens from the
// history with the answer in it.

#include "formulo/AnswerRowItem.h"
#include "formulo/RenderingWorker.h"
#include "support/AppHarness.h"
#include "support/ChatScreen.h"
#include "support/FakeReply.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTest>

#include <memory>
#include <utility>

namespace tst_HugeAnswers {

using Formulo::AnswerRowItem;
using Formulo::AnswerRowRef;
using Formulo::AnswerRows;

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

QRect alignedSceneRect(const QQuickItem *item)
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
    return QRect(QPoint(), window->size()).contains(alignedSceneRect(item).center());
}

// Still for half a second: on a loaded machine the chat's scroll can pause
// between two frames.
bool restsInSight(QQuickWindow *window, QQuickItem *item)
{
    QRect lastSeen;
    int stillPolls = 0;
    return QTest::qWaitFor([&] {
        const QRect seen = alignedSceneRect(item);
        const bool still = std::exchange(lastSeen, seen) == seen && inSight(window, item);
        stillPolls = still ? stillPolls + 1 : 0;
        return stillPolls >= 10;
    }, hugeWait);
}

// Sends a question in the chat; the answer's "Read more", at rest in sight.
QQuickItem *askForReadMore(AppHarness &app, QQuickItem *chat)
{
    QQuickItem *field = ItemTree::named(chat, QStringLiteral("inputField"));
    if (!QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 5000))
        return nullptr;
    UserInput::type(app.window(), QStringLiteral("A long essay, please"));
    QTest::keyClick(app.window(), Qt::Key_Return);
    QQuickItem *readMore = nullptr;
    if (!QTest::qWaitFor([&] { return (readMore = ItemTree::shownNamed(chat, QStringLiteral("readMoreButton"))); },
                         hugeWait))
        return nullptr;
    return restsInSight(app.window(), readMore) ? readMore : nullptr;
}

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
        // The preview shows the answer's beginning, laid out before its row
        // came; the chat scrolls the new row into sight, where it comes to rest.
        QQuickItem *readMore = askForReadMore(app, chat);
        QVERIFY(readMore);
        QQuickItem *preview = ItemTree::named(chat, QStringLiteral("previewBody"));
        auto *previewRows = preview->childItems().value(0)->property("rows").value<AnswerRows *>();
        QVERIFY(previewRows->ready() && previewRows->count() > 0);
        QCOMPARE(preview->height(), 190.0);

        // "Read more" opens the whole answer.
        QVERIFY(UserInput::tap(app.window(), readMore));
        QQuickItem *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedAnswer"))), hugeWait);
        auto *rows = list->property("rows").value<AnswerRows *>();
        QTRY_VERIFY_WITH_TIMEOUT(rows->ready(), hugeWait);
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
        QTRY_VERIFY((lastRow = rowItem(list, last)) && alignedSceneRect(list).contains(alignedSceneRect(lastRow).center()));
        QCOMPARE(lastRow->kind(), lastKind);
        QTRY_VERIFY(inkedPixels(app.window()->grabWindow(), alignedSceneRect(lastRow).adjusted(24, 0, -24, 0),
                                alignedSceneRect(lastRow).topLeft() + QPoint(4, 2)) > 40);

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

    // "Read more" is answered at once however long the layout takes: the
    // sheet rises with its header and a loading indicator, and the body
    // comes when laid out; closed meanwhile, the chat beneath answers.
    void readMoreRisesBeforeItsBodyIsLaidOut()
    {
        AppHarness app;
        app.cloudFunction().setDefaultReply(FakeReply::answer(manyParagraphs()));
        QVERIFY(app.launchToTabs());
        QQuickItem *chat = openEssayChat(app);
        QVERIFY(chat);
        QQuickItem *readMore = askForReadMore(app, chat);
        QVERIFY(readMore);

        // Other work holds the worker, so the layout waits behind it.
        auto holding = std::make_shared<QSemaphore>();
        Formulo::RenderingWorker::pool().start([holding] { holding->tryAcquire(1, 120000); });
        auto letGo = qScopeGuard([holding] { holding->release(); });

        QVERIFY(UserInput::tap(app.window(), readMore));
        QQuickItem *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedSheet")))
                                     && sheet->property("covering").toBool(), hugeWait);
        QQuickItem *list = ItemTree::shownNamed(sheet, QStringLiteral("detailedAnswer"));
        QVERIFY(list);
        auto *rows = list->property("rows").value<AnswerRows *>();
        QVERIFY(!rows->ready());
        QVERIFY(ItemTree::shownNamed(sheet, QStringLiteral("bodyLoadingIndicator")));
        QVERIFY(ItemTree::shownNamed(sheet, QStringLiteral("infoSection")));

        letGo.dismiss();
        holding->release();
        QTRY_VERIFY_WITH_TIMEOUT(rows->ready(), hugeWait);
        QVERIFY(rows->count() > 0);
        QTRY_VERIFY(!ItemTree::shownNamed(sheet, QStringLiteral("bodyLoadingIndicator")));

        // Closed again before its body comes, and opened once more: the chat
        // beneath answers both times.
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(sheet, QStringLiteral("closeButton"))));
        QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedSheet")));
        Formulo::RenderingWorker::pool().start([holding] { holding->tryAcquire(1, 120000); });
        auto letGoAgain = qScopeGuard([holding] { holding->release(); });
        QVERIFY(UserInput::tap(app.window(), readMore));
        QTRY_VERIFY_WITH_TIMEOUT((sheet = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedSheet")))
                                     && sheet->property("covering").toBool(), hugeWait);
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(sheet, QStringLiteral("closeButton"))));
        QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedSheet")));
        letGoAgain.dismiss();
        holding->release();
        QVERIFY(restsInSight(app.window(), readMore));
        QVERIFY(UserInput::tap(app.window(), readMore));
        QTRY_VERIFY_WITH_TIMEOUT((list = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("detailedAnswer")))
                                     && list->property("rows").value<AnswerRows *>()->ready(), hugeWait);
    }
};

QTEST_MAIN(TestHugeAnswers)

} // namespace tst_HugeAnswers

#include "tst_HugeAnswers.moc"
