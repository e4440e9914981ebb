// What the chat screens look like and how they move, driven as a student
// drives them inside the app's window, at device pixel ratio 1 and 2.
#include "common/ImageResource.h"
#include "common/chat/CategoryModel.h"
#include "support/AppHarness.h"
#include "support/FakeReply.h"
#include "support/RatioScreens.h"
#include "views/Chat/ChatViewModel.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/Root/RootNavigation.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QScreen>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <functional>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

static const bool ratioScreens = RatioScreens::install();

namespace {

const QString longAnswer = QStringLiteral(
    "Title: Area of a circle\nSubtitle: radius 2\n"
    "To find the area we use the formula $$A = \\pi r^2$$ where r is the radius of the circle. "
    "Substituting the radius of two gives four pi, which is roughly twelve point five seven square units. "
    "The circumference, for comparison, is two pi r, that is four pi as well, a coincidence of this radius only. "
    "Try a radius of three to see them differ.");

// Between 15 and 50 words: shown as a card.
const QString cardAnswer = QStringLiteral(
    "The area of a circle is $A = \\pi r^2$. With a radius of 2 the area is $4\\pi$, "
    "about 12.57 square units in all.");

QList<QQuickItem *> itemsWhere(QQuickItem *root, const std::function<bool(QQuickItem *)> &matches)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (matches(root))
        found << root;
    for (QQuickItem *child : root->childItems())
        found << itemsWhere(child, matches);
    return found;
}

QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    return itemsWhere(root, [&](QQuickItem *item) { return item->objectName() == name; });
}

QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    return itemsNamed(root, name).value(0);
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void tap(QQuickWindow *window, QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(item).center().toPoint());
}

// Shift+Return breaks the line; Return alone sends.
void type(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(window, Qt::Key_Return, Qt::ShiftModifier);
        else
            QTest::keyClick(window, c.toLatin1());
    }
}

bool launchToTabs(AppHarness &app, const QString &theme, qreal ratio)
{
    app.store().set(true, QStringLiteral("launchedBefore"));
    app.store().set(QStringLiteral("2.1"), QStringLiteral("whatsNewVersion"));
    app.store().set(theme, QStringLiteral("aiChat.settings.appearancePreference.preferredTheme"));
    return app.launch(ratio) && app.endSplash();
}

QString snapshotName(const QString &what, const QString &theme, qreal ratio)
{
    return QStringLiteral("looks-%1-%2@%3x").arg(what, theme).arg(ratio);
}

int rowCount(QQuickItem *chat)
{
    auto *messages = chat->property("messagesViewModel").value<MessagesViewModel *>();
    return messages ? messages->messages()->count() : -1;
}

// Selects the tutor tab with its button and puts the keyboard in the field.
QQuickItem *openTutor(AppHarness &app)
{
    tap(app.window(), app.item(QStringLiteral("tab-tutor")));
    QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
    if (!tutor || !QTest::qWaitFor([&] { return rowCount(tutor) == 1; }, 5000))
        return nullptr;
    tap(app.window(), itemNamed(tutor, QStringLiteral("inputField")));
    return tutor;
}

// Sends a question with the keyboard and waits for its answer.
bool ask(AppHarness &app, QQuickItem *chat, const QString &question)
{
    const int before = rowCount(chat);
    type(app.window(), question);
    QTest::keyClick(app.window(), Qt::Key_Return);
    auto *messages = chat->property("messagesViewModel").value<MessagesViewModel *>();
    return QTest::qWaitFor([&] { return rowCount(chat) == before + 2 && !messages->isWaitingAnswer(); }, 10000);
}

// The rating service asks for the prompt from the second sent text on.
QQuickItem *raiseRatingPrompt(AppHarness &app, QQuickItem *tutor)
{
    if (!ask(app, tutor, QStringLiteral("What is 2+2?")))
        return nullptr;
    type(app.window(), QStringLiteral("And 3+3?"));
    QTest::keyClick(app.window(), Qt::Key_Return);
    return itemNamed(tutor, QStringLiteral("ratingLayer"));
}

// Follows an item's vertical position, with the time since recording began.
struct Path
{
    QList<QPair<qint64, qreal>> samples;
    QElapsedTimer clock;
    QMetaObject::Connection connection;

    explicit Path(QQuickItem *item)
    {
        clock.start();
        connection = QObject::connect(item, &QQuickItem::yChanged, item,
                                      [this, item] { samples.append({clock.elapsed(), item->y()}); });
    }
    ~Path() { QObject::disconnect(connection); }

    // Progress from `from` to `to` of each sample, with its time since the first move.
    QList<QPair<qint64, qreal>> progress(qreal from, qreal to) const
    {
        QList<QPair<qint64, qreal>> result;
        qint64 start = -1;
        for (const auto &[time, y] : samples) {
            const qreal done = (y - from) / (to - from);
            if (start < 0 && done > 0)
                start = time;
            if (start >= 0)
                result.append({time - start, done});
        }
        return result;
    }
};

// The share of a motion's time spent on the first half of its way; 0.5
// for an even pace.
qreal halfwayShare(const QList<QPair<qint64, qreal>> &progress)
{
    qint64 halfway = -1;
    for (const auto &[time, done] : progress) {
        if (halfway < 0 && done >= 0.5)
            halfway = time;
        if (done >= 0.999)
            return time > 0 ? qreal(halfway) / qreal(time) : 0;
    }
    return -1;
}

} // namespace

class TestChatLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ratioScreens);
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
    }

    void looks_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("theme");
        for (const qreal ratio : RatioScreens::ratios())
            for (const QString theme : {QStringLiteral("dark"), QStringLiteral("light")})
                QTest::addRow("%s@%gx", qPrintable(theme), ratio) << ratio << theme;
    }

    // Catalogue images keep their size in points on a dense screen: the task
    // picker's icons, the logo and the tutor arrow, the paperclip and the
    // rating prompt's stars.
    void imagesKeepTheirOwnSize_data() { looks_data(); }
    void imagesKeepTheirOwnSize()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(launchToTabs(app, theme, ratio));
        QCOMPARE(app.window()->devicePixelRatio(), ratio);

        auto expectOwnSize = [](const QList<QQuickItem *> &images) {
            for (QQuickItem *image : images) {
                const QString name = image->property("name").toString();
                QTRY_COMPARE(image->property("status").toInt(), 1 /* Image.Ready */);
                QCOMPARE(QSizeF(image->width(), image->height()), QSizeF(ImageResource(name).naturalSize()));
            }
        };
        QQuickItem *picker = app.screen(QStringLiteral("typeHost"));
        QList<QQuickItem *> pickerImages = itemsWhere(picker, [](QQuickItem *item) {
            return item->objectName() == QStringLiteral("tileIcon") && item->isVisible();
        });
        QCOMPARE(pickerImages.size(), 7);
        pickerImages << itemNamed(picker, QStringLiteral("appLogo")) << itemNamed(picker, QStringLiteral("tutorArrow"));
        expectOwnSize(pickerImages);
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("task-picker"), theme, ratio)));

        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        expectOwnSize({itemNamed(tutor, QStringLiteral("paperclip"))});
        QQuickItem *layer = raiseRatingPrompt(app, tutor);
        QVERIFY(layer);
        QTRY_VERIFY(layer->isVisible() && layer->y() == 0);
        expectOwnSize({itemNamed(layer, QStringLiteral("ratingStars"))});
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("rating-prompt"), theme, ratio)));
    }

    // The prompt rises from the bottom edge speeding up, and sinks through
    // it slowing down; it stays on screen until it has left.
    void ratingPromptMovesThroughTheBottomEdge()
    {
        AppHarness app;
        QVERIFY(launchToTabs(app, QStringLiteral("dark"), 1));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        QQuickItem *layer = itemNamed(tutor, QStringLiteral("ratingLayer"));
        QVERIFY(layer && !layer->isVisible());
        const qreal bottom = tutor->height();

        std::unique_ptr<Path> in = std::make_unique<Path>(layer);
        QVERIFY(raiseRatingPrompt(app, tutor));
        QTRY_VERIFY(layer->isVisible() && layer->y() == 0);
        const auto rising = in->progress(bottom, 0);
        in.reset();
        QVERIFY2(rising.size() >= 4, "the prompt appeared without moving");
        // Easing in, the first half of the way takes most of the time.
        QVERIFY2(halfwayShare(rising) > 0.6, qPrintable(QString::number(halfwayShare(rising))));

        auto *prompt = itemNamed(tutor, QStringLiteral("ratingPrompt"))->property("item").value<QQuickItem *>();
        QVERIFY(prompt);
        Path out(layer);
        tap(app.window(), itemNamed(prompt, QStringLiteral("closeButton")));
        QVERIFY(!tutor->property("viewModel").value<ChatViewModel *>()->shouldPresentRatingPrompt());
        QVERIFY(itemNamed(tutor, QStringLiteral("ratingPrompt"))->property("item").value<QQuickItem *>());
        QTRY_VERIFY(!layer->isVisible());
        QVERIFY(!itemNamed(tutor, QStringLiteral("ratingPrompt"))->property("item").value<QQuickItem *>());
        const auto sinking = out.progress(0, bottom);
        QVERIFY2(sinking.size() >= 4, "the prompt vanished without moving");
        // Easing out, the first half of the way goes fast.
        QVERIFY2(halfwayShare(sinking) < 0.4, qPrintable(QString::number(halfwayShare(sinking))));
    }
};

QTEST_MAIN(TestChatLooks)
#include "tst_ChatLooks.moc"
