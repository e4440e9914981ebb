// What the chat screens look like and how they move, driven as a student
// drives them inside the app's window, at device pixel ratio 1 and 2.
#include "common/ColorResource.h"
#include "common/ImageResource.h"
#include "support/AppHarness.h"
#include "support/ChatScreen.h"
#include "support/ConversationHarness.h"
#include "support/FakeReply.h"
#include "support/AlertDimming.h"
#include "support/AnswerSnapshot.h"
#include "support/ItemTree.h"
#include "support/MailClientSetting.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/SampleAnswers.h"
#include "support/UserInput.h"
#include "views/Chat/ChatViewModel.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/Root/RootNavigation.h"

#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace tst_ChatLooks {

// Between 15 and 50 words: shown as a card.
const QString formulaCard = QStringLiteral(
    "The area of a circle is $A = \\pi r^2$. With a radius of 2 the area is $4\\pi$, "
    "about 12.57 square units in all.");

// Shift+Return breaks the line; Return alone sends.
void typeWithLineBreaks(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(window, Qt::Key_Return, Qt::ShiftModifier);
        else
            QTest::keyClick(window, c.toLatin1());
    }
}

QString snapshotName(const QString &what, const QString &theme, qreal ratio)
{
    return QStringLiteral("looks-%1-%2@%3x").arg(what, theme).arg(ratio);
}

// Selects the tutor tab with its button and puts the keyboard in the field.
QQuickItem *openTutor(AppHarness &app)
{
    if (!UserInput::tap(app.window(), app.item(QStringLiteral("tab-tutor"))))
        return nullptr;
    QQuickItem *tutor = app.screen(QStringLiteral("tutorHost"));
    if (!tutor || !QTest::qWaitFor([&] { return chatRowCount(tutor) == 1; }, 5000))
        return nullptr;
    return UserInput::tap(app.window(), ItemTree::named(tutor, QStringLiteral("inputField"))) ? tutor : nullptr;
}

// A loaded machine stretches the first answer (the converter's warm-up) and
// an overlay's rise far past QTest's default bounds.
constexpr int answerWait = 30000;
constexpr int overlayWait = 15000;

// Taps the field, sends a question with the keyboard and waits for its answer.
bool ask(AppHarness &app, QQuickItem *chat, const QString &question)
{
    const int before = chatRowCount(chat);
    QQuickItem *field = ItemTree::named(chat, QStringLiteral("inputField"));
    if (!field->hasActiveFocus() && !UserInput::tap(app.window(), field))
        return false;
    typeWithLineBreaks(app.window(), question);
    QTest::keyClick(app.window(), Qt::Key_Return);
    QPointer<MessagesViewModel> messages = chat->property("messagesViewModel").value<MessagesViewModel *>();
    return QTest::qWaitFor([&] { return !messages || (messages->messages()->count() == before + 2 && !messages->isWaitingAnswer()); }, answerWait)
        && messages
        && ConversationHarness::rowDescriptions(*messages->messages()).last().startsWith(QStringLiteral("assistant:"));
}

// How often the rating prompt was recorded as shown.
int promptsShown(AppHarness &app)
{
    return app.records().eventCount(QStringLiteral("rating_screen_shown"));
}

// The rating service asks for the prompt from the second sent text on.
QQuickItem *raiseRatingPrompt(AppHarness &app, QQuickItem *tutor)
{
    if (!ask(app, tutor, QStringLiteral("What is 2+2?")))
        return nullptr;
    typeWithLineBreaks(app.window(), QStringLiteral("And 3+3?"));
    QTest::keyClick(app.window(), Qt::Key_Return);
    return ItemTree::named(tutor, QStringLiteral("ratingLayer"));
}

// Follows an item's vertical position, with the time since recording began.
// An item's y against the animation clock: the time of an animation started
// with each change of the item's state, as the transition it starts, so both
// advance by the same ticks. Wall-clock time would count a busy machine's
// late frames as the motion's own shape. The clock is read once the tick
// that moved the item is over: within a tick the transition may move before
// the clock does, and a clock one tick behind misleads wherever ticks are
// uneven, as on a loaded machine.
struct Path
{
    QList<QPair<qint64, qreal>> samples;
    QVariantAnimation clock;
    QMetaObject::Connection changed;
    QMetaObject::Connection moved;

    explicit Path(QQuickItem *item)
    {
        clock.setStartValue(0.0);
        clock.setEndValue(1.0);
        clock.setDuration(60000);
        changed = QObject::connect(item, &QQuickItem::stateChanged, item, [this] {
            clock.stop();
            clock.start();
        });
        moved = QObject::connect(item, &QQuickItem::yChanged, item, [this, item] {
            if (clock.state() != QAbstractAnimation::Running)
                return;
            QMetaObject::invokeMethod(
                &clock, [this, y = item->y()] { samples.append({clock.currentTime(), y}); }, Qt::QueuedConnection);
        });
    }
    ~Path()
    {
        QObject::disconnect(changed);
        QObject::disconnect(moved);
    }

    // Progress from `from` to `to` of each sample, with its time on the clock.
    QList<QPair<qint64, qreal>> progress(qreal from, qreal to) const
    {
        QList<QPair<qint64, qreal>> result;
        for (const auto &[time, y] : samples)
            result.append({time, (y - from) / (to - from)});
        return result;
    }
};

// Whether the conversation has stopped scrolling and its rows have settled.
bool scrollerAtRest(QQuickItem *chat)
{
    QQuickItem *scroller = ItemTree::named(chat, QStringLiteral("conversationScroller"));
    const auto rows = ItemTree::all(chat, [](QQuickItem *item) { return item->objectName().startsWith(QStringLiteral("row_")); });
    const bool settled = std::all_of(rows.begin(), rows.end(),
                                     [](QQuickItem *row) { return row->opacity() == 1 && row->scale() == 1; });
    const qreal bottom = std::max(0.0, scroller->property("contentHeight").toReal() - scroller->height());
    return settled && qAbs(scroller->property("contentY").toReal() - bottom) < 0.5;
}

QList<QQuickItem *> visibleItemsNamed(QQuickItem *root, const QString &name)
{
    return ItemTree::all(root, [&](QQuickItem *item) { return item->objectName() == name && item->isVisible(); });
}

QRectF positionToRectangle(QQuickItem *edit, int position)
{
    QRectF rectangle;
    QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, rectangle), Q_ARG(int, position));
    return rectangle;
}

int colourDistance(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// One device pixel of the window's image at a point of the scene.
QColor pixelAt(const QImage &image, QPointF scenePoint)
{
    return image.pixelColor((scenePoint * image.devicePixelRatio()).toPoint());
}

// Whether the bubble shape is filled with its colour in the middle and near
// each edge (in its padding, clear of the text and the rounded corners),
// where the screen behind it has another colour.
QString bubbleFillFault(const QImage &image, QQuickItem *shape)
{
    QQuickItem *bubble = shape->parentItem();
    const QColor fill = bubble->property("background").value<QColor>();
    const QRectF bounds = ItemTree::sceneRect(shape);
    const qreal inset = 6;
    const QColor behind = pixelAt(image, QPointF(bubble->property("isUserMessage").toBool() ? bounds.left() - 8 : bounds.right() + 8,
                                                 bounds.center().y()));
    if (colourDistance(fill, behind) < 12)
        return QStringLiteral("the bubble's colour %1 is the screen's").arg(fill.name());
    const QList<QPointF> points{
        {bounds.center().x(), bounds.top() + inset}, {bounds.center().x(), bounds.bottom() - inset},
        {bounds.left() + inset + 5, bounds.center().y()}, {bounds.right() - inset - 5, bounds.center().y()},
        {bounds.center().x(), bounds.top() + 9}, {bounds.center().x(), bounds.bottom() - 9}};
    for (const QPointF &point : points) {
        const QColor drawn = pixelAt(image, point);
        if (colourDistance(drawn, fill) > 6)
            return QStringLiteral("%1 at (%2, %3) of a bubble at (%4, %5, %6 x %7) filled with %8")
                .arg(drawn.name()).arg(point.x()).arg(point.y()).arg(bounds.x()).arg(bounds.y())
                .arg(bounds.width()).arg(bounds.height()).arg(fill.name());
    }
    return {};
}

// One conversation row as drawn in one frame.
struct RowFrame
{
    QString kind;
    qreal y = 0;
    qreal scale = 1;
    qreal opacity = 1;
};

// Every frame's rows of the conversations under `root`.
struct RowFilm
{
    QList<QList<RowFrame>> frames;
    QMetaObject::Connection connection;

    RowFilm(QQuickWindow *window, std::function<QQuickItem *()> root)
    {
        connection = QObject::connect(window, &QQuickWindow::afterAnimating, window, [this, root] {
            QList<RowFrame> rows;
            const auto drawn = ItemTree::all(root(), [](QQuickItem *item) {
                return item->objectName().startsWith(QStringLiteral("row_")) && item->isVisible();
            });
            for (QQuickItem *row : drawn)
                rows.append({row->objectName().section(QLatin1Char('_'), 2), row->y(), row->scale(), row->opacity()});
            if (!rows.isEmpty())
                frames.append(rows);
        });
    }
    ~RowFilm() { QObject::disconnect(connection); }

    // Whether some frame shows a row of this kind growing or shrinking
    // between 0.8 and 1, half transparent and below `restingY`.
    bool sawMoving(const QString &kind, qreal restingY, bool alongsideAnswer = false) const
    {
        for (const auto &rows : frames) {
            const bool answerDrawn = std::any_of(rows.begin(), rows.end(),
                                                 [](const RowFrame &row) { return row.kind == QStringLiteral("assistant"); });
            for (const RowFrame &row : rows) {
                if (row.kind == kind && row.scale < 0.95 && row.scale >= 0.8 && row.opacity < 0.9
                    && row.y > restingY + 1 && (!alongsideAnswer || answerDrawn))
                    return true;
            }
        }
        return false;
    }
};

// Whether the samples on the way fit `curve` (progress at a share of the
// motion's time) better than steady motion: the time each curve says lies
// between two samples, against the time the animation clock says. The
// clock's origin does not enter, so a clock started a tick late misleads
// nothing. None when fewer than two samples lie on the way.
std::optional<bool> fitsBetterThanSteady(const QList<QPair<qint64, qreal>> &progress, qreal durationMs,
                                         const std::function<qreal(qreal)> &timeShareAt)
{
    QList<QPair<qint64, qreal>> onTheWay;
    for (const auto &sample : progress) {
        if (sample.second > 0 && sample.second < 1)
            onTheWay.append(sample);
    }
    if (onTheWay.size() < 2)
        return std::nullopt;
    qreal curveError = 0, steadyError = 0;
    for (qsizetype i = 1; i < onTheWay.size(); ++i) {
        const qreal clock = onTheWay[i].first - onTheWay[i - 1].first;
        const qreal from = onTheWay[i - 1].second, to = onTheWay[i].second;
        curveError += qAbs(durationMs * (timeShareAt(to) - timeShareAt(from)) - clock);
        steadyError += qAbs(durationMs * (to - from) - clock);
    }
    return curveError < steadyError;
}

// Pixels that stand out from `background` inside a rectangle of the scene.
int inkInside(const QImage &image, const QRectF &sceneRect, const QColor &background)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(sceneRect.topLeft() * ratio, sceneRect.size() * ratio).toAlignedRect().intersected(image.rect());
    int ink = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ink += colourDistance(image.pixelColor(x, y), background) > 150 ? 1 : 0;
    }
    return ink;
}

// Grabs the window as soon as a loader has made its item, before a frame
// has gone by, with the chat's empty area below its rows at that moment.
class GrabOnLoad : public QObject
{
    Q_OBJECT

public:
    GrabOnLoad(QQuickItem *loader, QQuickWindow *window, QQuickItem *chat)
        : window(window)
        , chat(chat)
    {
        connect(loader, SIGNAL(loaded()), this, SLOT(grab()));
    }

    QImage image;
    QRectF empty;

private slots:
    void grab()
    {
        if (!image.isNull())
            return;
        image = window->grabWindow();
        const QRectF scroller = ItemTree::sceneRect(ItemTree::named(chat, QStringLiteral("conversationScroller")));
        const QRectF rows = ItemTree::sceneRect(ItemTree::named(chat, QStringLiteral("conversation")));
        empty = QRectF(QPointF(scroller.left() + 24, rows.bottom() + 12), QPointF(scroller.right() - 24, scroller.bottom() - 4));
    }

private:
    QQuickWindow *window;
    QQuickItem *chat;
};

class TestChatLooks : public QObject
{
    Q_OBJECT

public:
    // Before the application object: the screens are chosen when it is made.
    static void initMain() { ratioScreens = RatioScreens::install(); }

private:
    static inline bool ratioScreens = false;

private slots:
    void initTestCase()
    {
        QVERIFY(ratioScreens);
        QStandardPaths::setTestModeEnabled(true);
    }

    void looks_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("theme");
        for (const qreal ratio : RatioScreens::ratios())
            for (const QString &theme : {QStringLiteral("dark"), QStringLiteral("light")})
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
        QVERIFY(app.launchToTabs(theme, ratio));
        QCOMPARE(app.window()->devicePixelRatio(), ratio);

        auto expectOwnSize = [](const QList<QQuickItem *> &images) {
            for (QQuickItem *image : images) {
                const QString name = image->property("name").toString();
                QTRY_COMPARE(image->property("status").toInt(), 1 /* Image.Ready */);
                QCOMPARE(QSizeF(image->width(), image->height()), QSizeF(ImageResource(name).naturalSize()));
            }
        };
        QQuickItem *picker = app.screen(QStringLiteral("typeHost"));
        QList<QQuickItem *> pickerImages = ItemTree::all(picker, [](QQuickItem *item) {
            return item->objectName() == QStringLiteral("tileIcon") && item->isVisible();
        });
        QCOMPARE(pickerImages.size(), 7);
        pickerImages << ItemTree::named(picker, QStringLiteral("appLogo")) << ItemTree::named(picker, QStringLiteral("tutorArrow"));
        expectOwnSize(pickerImages);
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("task-picker"), theme, ratio)));

        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        expectOwnSize({ItemTree::named(tutor, QStringLiteral("paperclip"))});
        QQuickItem *layer = raiseRatingPrompt(app, tutor);
        QVERIFY(layer);
        QTRY_VERIFY_WITH_TIMEOUT(layer->isVisible() && layer->y() == 0, overlayWait);
        expectOwnSize({ItemTree::named(layer, QStringLiteral("ratingStars"))});
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("rating-prompt"), theme, ratio)));
    }

    // Every bubble is whole: the Home greeting, the student's question and
    // the tutor's answer are filled with their colour out to their edges.
    void bubblesAreFilledToTheirEdges_data() { looks_data(); }
    void bubblesAreFilledToTheirEdges()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        QQuickItem *greeting = ItemTree::named(app.screen(QStringLiteral("typeHost")), QStringLiteral("bubbleShape"));
        QVERIFY(greeting);
        // The greeting has no entrance of its own; Home never rests (the tutor
        // button's border moves), so a frame drawn after the launch settled is what shows.
        QVERIFY(UserInput::waitForDrawn(app.window()));
        QImage drawn = app.window()->grabWindow();
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("greeting"), theme, ratio)));
        QString fault = bubbleFillFault(drawn, greeting);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("greeting: ") + fault));

        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        QVERIFY(ask(app, tutor, QStringLiteral("What is 2+2?")));
        QTRY_COMPARE(scrollerAtRest(tutor), true);
        const QList<QQuickItem *> shapes = visibleItemsNamed(tutor, QStringLiteral("bubbleShape"));
        // The tutor's greeting, the question and the answer.
        QCOMPARE(shapes.size(), 3);
        drawn = app.window()->grabWindow();
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("bubbles"), theme, ratio)));
        for (QQuickItem *shape : shapes) {
            fault = bubbleFillFault(drawn, shape);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // A short answer in a bubble shows all its text, whichever way it runs:
    // as much ink inside the bubble as the same text has drawn whole at the
    // bubble's width (as a card draws it).
    void bubblesHoldTheirWholeText_data() { looks_data(); }
    void bubblesHoldTheirWholeText()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        const QStringList answers{
            QStringLiteral("الجواب هو خمسة وليس ستة."),
            QStringLiteral("התשובה היא חמש ולא שש."),
            QStringLiteral("نعم"),
            QStringLiteral("שלום"),
            QStringLiteral("- تفاح\n- موز"),
            QStringLiteral("الجواب هو خمسة وليس ستة لأن مجموع العددين المعطيين في السؤال يساوي خمسة فقط"),
            QStringLiteral("The answer is five, not six."),
        };
        const AnswerSnapshot::Scheme scheme = theme == QStringLiteral("dark") ? AnswerSnapshot::Scheme::dark
                                                                             : AnswerSnapshot::Scheme::light;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            app.cloudFunction().setDefaultReply(FakeReply::answer(answers[i]));
            QVERIFY(ask(app, tutor, QStringLiteral("Which is it?")));
            // The second question brings the rating prompt: closed, as a
            // student closes it, to see the answer.
            if (i == 1) {
                QQuickItem *ratingLayer = ItemTree::named(tutor, QStringLiteral("ratingLayer"));
                QTRY_VERIFY_WITH_TIMEOUT(ratingLayer && ratingLayer->isVisible() && ratingLayer->y() == 0, overlayWait);
                QVERIFY(UserInput::tap(app.window(), ItemTree::named(ratingLayer, QStringLiteral("closeButton"))));
                QTRY_VERIFY_WITH_TIMEOUT(!ratingLayer->isVisible(), overlayWait);
            }
            QTRY_COMPARE(scrollerAtRest(tutor), true);
            // The newest answer: the lowest bubble.
            const QList<QQuickItem *> bubbles = visibleItemsNamed(tutor, QStringLiteral("answerBubble"));
            QQuickItem *bubble = *std::max_element(bubbles.begin(), bubbles.end(), [](QQuickItem *a, QQuickItem *b) {
                return ItemTree::sceneRect(a).top() < ItemTree::sceneRect(b).top();
            });
            QQuickItem *shape = ItemTree::named(bubble, QStringLiteral("bubbleShape"));
            QQuickItem *answerView = ItemTree::first(bubble, [](QQuickItem *item) {
                return item->metaObject()->indexOfProperty("availableWidth") >= 0;
            });
            QVERIFY(shape && answerView);
            QVERIFY(UserInput::waitForDrawn(app.window()));
            const QImage drawn = app.window()->grabWindow();
            QVERIFY(app.snapshot(snapshotName(QStringLiteral("whole-bubble-%1").arg(i), theme, ratio)));
            const QRectF bounds = ItemTree::sceneRect(shape);
            const QColor fill = pixelAt(drawn, QPointF(bounds.left() + 5 + 4, bounds.center().y()));
            const int inBubble = inkInside(drawn, bounds.adjusted(5 + 3, 3, -3, -3), fill);

            const int width = qFloor(answerView->property("availableWidth").toReal()) + 2 * 16;
            const AnswerSnapshot whole = AnswerSnapshot::render(answers[i], width, 17, scheme);
            QVERIFY2(whole.warnings.isEmpty(), qPrintable(whole.warnings.join('\n')));
            const int expected = inkInside(whole.image, QRectF(QPointF(0, 0), whole.image.deviceIndependentSize()),
                                           AnswerSnapshot::background(scheme));
            QVERIFY(expected > 0);
            QVERIFY2(inBubble > expected * 0.8 && inBubble < expected * 1.25,
                     qPrintable(QStringLiteral("%1 inked in the bubble of \"%2\", %3 drawn whole")
                                    .arg(inBubble).arg(answers[i]).arg(expected)));
        }
    }

    // Over a long answer the rating card keeps its own look: its material
    // sets it apart from the dimmed, blurred answer around it.
    void ratingCardStandsOutFromTheAnswerBehind_data() { looks_data(); }
    void ratingCardStandsOutFromTheAnswerBehind()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        app.cloudFunction().setDefaultReply(FakeReply::answer(SampleAnswers::titledLong));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        QQuickItem *layer = raiseRatingPrompt(app, tutor);
        QVERIFY(layer);
        // The second answer arrives under the prompt; the chat must be still before it is read.
        auto *messages = tutor->property("messagesViewModel").value<MessagesViewModel *>();
        QTRY_VERIFY_WITH_TIMEOUT(messages->messages()->count() == 5 && !messages->isWaitingAnswer(), answerWait);
        QTRY_VERIFY_WITH_TIMEOUT(layer->isVisible() && layer->y() == 0 && scrollerAtRest(tutor), 10000);
        QVERIFY(UserInput::waitForStill(app.window()));
        const QImage drawn = app.window()->grabWindow();
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("rating-over-answer"), theme, ratio)));
        const QRectF card = ItemTree::sceneRect(ItemTree::named(layer, QStringLiteral("ratingCard")));
        // The answer that lies most behind the card's leading edge.
        QRectF behind;
        for (QQuickItem *answer : visibleItemsNamed(tutor, QStringLiteral("answerPreview"))) {
            const QRectF shown = ItemTree::sceneRect(answer).intersected(card);
            if (shown.height() > behind.intersected(card).height())
                behind = ItemTree::sceneRect(answer);
        }
        // Just inside and just outside the card's leading edge, over the answer.
        const qreal y = std::clamp(card.bottom() - 24, behind.top() + 24, behind.bottom() - 24);
        QVERIFY2(y > card.top() + 24 && y < card.bottom() - 8, "no answer lies behind the card");
        const QColor inside = pixelAt(drawn, QPointF(card.left() + 8, y));
        const QColor outside = pixelAt(drawn, QPointF(card.left() - 4, y));
        QVERIFY2(colourDistance(inside, outside) > 40,
                 qPrintable(inside.name() + QStringLiteral(" on the card beside ") + outside.name()));
    }

    // Without a mail client Send feedback lays the alert over the prompt: a
    // card in the app's scheme with the title and one button, over the
    // dimming alerts have. Its button closes it alone; the prompt stays, and
    // its Yes works again.
    void ratingPromptSaysMailIsNotSetUp_data() { looks_data(); }
    void ratingPromptSaysMailIsNotSetUp()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        const MailClientSetting noMailClient(false);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        QQuickItem *layer = raiseRatingPrompt(app, tutor);
        QVERIFY(layer);
        QTRY_VERIFY_WITH_TIMEOUT(layer->isVisible() && layer->y() == 0, overlayWait);
        auto *chatViewModel = tutor->property("viewModel").value<ChatViewModel *>();
        auto *messages = tutor->property("messagesViewModel").value<MessagesViewModel *>();
        QTRY_VERIFY_WITH_TIMEOUT(messages->messages()->count() == 5 && !messages->isWaitingAnswer(), answerWait);
        QTRY_VERIFY_WITH_TIMEOUT(scrollerAtRest(tutor), 10000);
        QVERIFY(UserInput::waitForStill(app.window()));
        QQuickItem *ratingCard = ItemTree::named(layer, QStringLiteral("ratingCard"));
        // On the rating card, beside where the alert's narrower card will be.
        const QPointF besideAlert(ItemTree::sceneRect(ratingCard).left() + 12, ItemTree::sceneRect(ratingCard).center().y());
        const QColor undimmed = pixelAt(app.window()->grabWindow(), besideAlert);

        QVERIFY(UserInput::tap(app.window(), ItemTree::named(layer, QStringLiteral("feedbackButton"))));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("alertCard"))));
        QQuickItem *alert = card->parentItem();
        QCOMPARE(ItemTree::named(alert, QStringLiteral("alertTitle"))->property("text").toString(),
                 QStringLiteral("Mail is not setup"));
        const auto buttons = ItemTree::all(alert, [](QQuickItem *item) { return item->inherits("QQuickAbstractButton"); });
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(ItemTree::sceneRect(card).center(), QPointF(app.window()->width() / 2.0, app.window()->height() / 2.0));
        QVERIFY(UserInput::waitForStill(app.window()));
        const QImage shown = app.window()->grabWindow();
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("rating-no-mail-alert"), theme, ratio)));
        const ColorScheme scheme = theme == QStringLiteral("dark") ? ColorScheme::dark : ColorScheme::light;
        QCOMPARE(pixelAt(shown, QPointF(ItemTree::sceneRect(card).center().x(), ItemTree::sceneRect(card).top() + 6)),
                 ColorResource(QStringLiteral("bg/Elevated/Secondary")).color(scheme));
        const QString dimming = AlertDimming::fault(undimmed, pixelAt(shown, besideAlert), theme == QStringLiteral("dark"));
        QVERIFY2(dimming.isEmpty(), qPrintable(dimming));

        // The alert's button lies over the rating card; its tap stays its own.
        QVERIFY(ItemTree::sceneRect(ratingCard).contains(ItemTree::sceneRect(buttons[0]).center()));
        QVERIFY(UserInput::tap(app.window(), buttons[0]));
        QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("alertCard")));
        QTest::qWait(300);
        QVERIFY(chatViewModel->shouldPresentRatingPrompt());
        QVERIFY(layer->isVisible());
        QVERIFY(app.records().read(QStringLiteral("store_review.jsonl")).isEmpty());

        QVERIFY(UserInput::tap(app.window(), ItemTree::named(layer, QStringLiteral("yesButton"))));
        QTRY_VERIFY(!chatViewModel->shouldPresentRatingPrompt());
        QTRY_COMPARE(app.records().read(QStringLiteral("store_review.jsonl")).size(), 1);
    }

    // The field shows the first line whole, grows a line at a time up to
    // five, then scrolls with the cursor; after a send the empty field's
    // cursor sits on the placeholder's line.
    void inputRowGrowsToFiveLinesThenScrolls_data() { looks_data(); }
    void inputRowGrowsToFiveLinesThenScrolls()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        QQuickItem *chat = openEssayChat(app);
        QVERIFY(chat);
        QQuickItem *edit = ItemTree::named(chat, QStringLiteral("inputField"));
        QQuickItem *scroller = ItemTree::named(chat, QStringLiteral("inputScroller"));
        QVERIFY(edit && scroller);
        QTRY_VERIFY(edit->hasActiveFocus());
        const qreal padding = edit->property("topPadding").toReal() + edit->property("bottomPadding").toReal();

        typeWithLineBreaks(app.window(), QStringLiteral("a"));
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        QCOMPARE(scroller->height(), edit->implicitHeight());

        for (int lines = 2; lines <= 7; ++lines) {
            typeWithLineBreaks(app.window(), QStringLiteral("\nb"));
            const QString text = edit->property("text").toString();
            const qreal lineHeight =
                (positionToRectangle(edit, text.size()).y() - positionToRectangle(edit, 0).y()) / (lines - 1);
            QTRY_COMPARE(qRound(scroller->height()), qRound(padding + std::min(lines, 5) * lineHeight));
            const QRectF cursor = edit->property("cursorRectangle").toRectF();
            const qreal contentY = scroller->property("contentY").toReal();
            QVERIFY2(cursor.top() >= contentY && cursor.bottom() <= contentY + scroller->height(),
                     qPrintable(QStringLiteral("line %1 out of view").arg(lines)));
            QCOMPARE(contentY > 0, lines > 5);
        }
        // The cursor is shorter than its line: the top padding still shows nothing of the line above the five.
        const qreal shownTop = scroller->property("contentY").toReal() + edit->property("topPadding").toReal();
        QCOMPARE(qRound(shownTop), qRound(positionToRectangle(edit, 2 * 2).y()));
        QQuickItem *placeholder = ItemTree::named(chat, QStringLiteral("placeholder"));
        QTRY_COMPARE(placeholder->parentItem()->opacity(), 0.0);
        QTRY_COMPARE(scrollerAtRest(chat), true);
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("input-seven-lines"), theme, ratio)));

        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_COMPARE(chatRowCount(chat), 2);
        QCOMPARE(edit->property("text").toString(), QString());
        QTRY_COMPARE(scroller->height(), edit->implicitHeight());
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        const QRectF cursor = edit->property("cursorRectangle").toRectF();
        const qreal cursorMiddle = edit->mapToScene(cursor.center()).y();
        QVERIFY2(qAbs(cursorMiddle - ItemTree::sceneRect(placeholder).center().y()) <= 1,
                 qPrintable(QStringLiteral("cursor at %1, placeholder at %2")
                                .arg(cursorMiddle)
                                .arg(ItemTree::sceneRect(placeholder).center().y())));
    }

    // The conversation goes to its end when its rows change, and 0.1 s
    // after its area's height changes, with the default curve; rows that
    // only grow or shrink (a narrower window rewraps them) leave the student
    // where they were reading.
    void conversationFollowsItsRows_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("resize");
        QTest::addColumn<bool>("followsToTheEnd");
        for (const qreal ratio : RatioScreens::ratios()) {
            QTest::addRow("narrower@%gx", ratio) << ratio << QSize(-100, 0) << false;
            QTest::addRow("shorter@%gx", ratio) << ratio << QSize(0, -100) << true;
        }
    }
    void conversationFollowsItsRows()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, resize);
        QFETCH(bool, followsToTheEnd);
        AppHarness app;
        QVERIFY(app.launchToTabs(QStringLiteral("dark"), ratio));
        // A short window, so one question and its answer fill more than the area.
        app.window()->resize(390, 640);
        app.cloudFunction().setDefaultReply(FakeReply::answer(SampleAnswers::titledLong));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        QQuickItem *scroller = ItemTree::named(tutor, QStringLiteral("conversationScroller"));
        QObject *scrolling = tutor->findChild<QObject *>(QStringLiteral("scrollToBottomAnimation"));
        QVERIFY(scroller && scrolling);
        QVERIFY(QString::fromLatin1(scrolling->metaObject()->className()).startsWith(QStringLiteral("DefaultAnimation")));
        // How many scrolls to the end have started since the spy was last cleared.
        QSignalSpy runs(scrolling, SIGNAL(runningChanged(bool)));
        const auto scrolls = [&runs] {
            return std::count_if(runs.begin(), runs.end(), [](const QList<QVariant> &run) { return run.at(0).toBool(); });
        };
        QVERIFY(ask(app, tutor, QStringLiteral("Why is the sky blue?\nAnd why is it red at dusk?\nWhat about at noon?")));
        QTRY_COMPARE(scrollerAtRest(tutor), true);
        QVERIFY(scrolls() > 0);
        const auto contentY = [scroller] { return scroller->property("contentY").toReal(); };
        QVERIFY2(contentY() > 100, "the conversation does not fill more than its area");

        // The student scrolls back to the greeting to read it.
        QQuickItem *greeting = ItemTree::first(tutor, [](QQuickItem *item) { return item->objectName().startsWith(QStringLiteral("row_0_")); });
        QVERIFY(UserInput::scrollIntoView(app.window(), scroller, greeting, ItemTree::sceneRect(scroller).bottom()));
        QTRY_VERIFY(!scroller->property("moving").toBool());
        const qreal reading = contentY();
        runs.clear();

        // Neither a new height of the rows nor of the area scrolls at once.
        bool changed = false;
        bool scrolledAtOnce = false;
        QObject watching;
        const auto atChange = [&] {
            changed = true;
            scrolledAtOnce = scrolledAtOnce || scrolls() > 0 || contentY() != reading;
        };
        connect(ItemTree::named(tutor, QStringLiteral("conversation")), &QQuickItem::heightChanged, &watching, atChange);
        connect(scroller, &QQuickItem::heightChanged, &watching, atChange);
        app.window()->resize(app.window()->size() + resize);
        QTRY_VERIFY(changed);
        QVERIFY(!scrolledAtOnce);
        if (followsToTheEnd) {
            QTRY_COMPARE(scrollerAtRest(tutor), true);
            QVERIFY(scrolls() > 0);
        } else {
            QVERIFY(UserInput::waitForDrawn(app.window()));
            QVERIFY(UserInput::waitForDrawn(app.window()));
            QCOMPARE(scrolls(), 0);
            QCOMPARE(contentY(), reading);
        }
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("follows-") + QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char('@'), 0, 0),
                                          QStringLiteral("dark"), ratio)));

        // The next question brings the student to the end again.
        runs.clear();
        typeWithLineBreaks(app.window(), QStringLiteral("Thanks!"));
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_VERIFY(scrolls() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(scrollerAtRest(tutor), answerWait);
    }

    // The chat's bar shows no title; the detailed answer's bar shows the
    // chat's. "Read more" sits 8 points below the preview's body, the card
    // is 345 points wide in the middle of its row, and the send button's
    // gradient runs from the top leading to the bottom trailing corner.
    void chatBarAndAnswerGeometry_data() { looks_data(); }
    void chatBarAndAnswerGeometry()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        app.cloudFunction().setDefaultReply(FakeReply::answer(SampleAnswers::titledLong));
        QQuickItem *chat = openEssayChat(app);
        QVERIFY(chat);
        const QString title = chat->property("messagesViewModel").value<MessagesViewModel *>()->navigationTitle();
        QCOMPARE(title, QStringLiteral("Essay"));
        const auto showingTitle = [&](QQuickItem *root) {
            return ItemTree::all(root, [&](QQuickItem *item) {
                return item->isVisible() && item->property("text").toString() == title;
            });
        };
        QVERIFY(showingTitle(chat).isEmpty());

        QVERIFY(ask(app, chat, QStringLiteral("Area of a circle?")));
        QQuickItem *readMore = nullptr;
        QTRY_VERIFY((readMore = ItemTree::named(chat, QStringLiteral("readMoreButton"))) && readMore->isVisible());
        QQuickItem *body = ItemTree::named(chat, QStringLiteral("previewBody"));
        QTRY_COMPARE(ItemTree::sceneRect(readMore).top() - ItemTree::sceneRect(body).bottom(), 8.0);
        QTRY_COMPARE(scrollerAtRest(chat), true);
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("answer-preview"), theme, ratio)));

        QVERIFY(UserInput::tap(app.window(), readMore));
        QQuickItem *detailedTitle = nullptr;
        QTRY_VERIFY((detailedTitle = visibleItemsNamed(app.window()->contentItem(), QStringLiteral("navigationTitle")).value(0)));
        QCOMPARE(detailedTitle->property("text").toString(), title);
        QTRY_COMPARE(detailedTitle->mapToScene(QPointF(0, 0)).y() < 100, true);
        // On a busy machine the sheet may rise before its body is laid out.
        const QObject *detailedRows = visibleItemsNamed(app.window()->contentItem(), QStringLiteral("detailedAnswer"))
                                          .value(0)->property("rows").value<QObject *>();
        QTRY_VERIFY(detailedRows->property("ready").toBool());
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("detailed-answer"), theme, ratio)));
        // Its close button closes it alone: the tap must not reach the
        // chat's own close button below it.
        QQuickItem *detailedClose = ItemTree::named(detailedTitle->parentItem(), QStringLiteral("closeButton"));
        QVERIFY(detailedClose);
        QVERIFY(UserInput::tap(app.window(), detailedClose));
        QTRY_VERIFY(visibleItemsNamed(app.window()->contentItem(), QStringLiteral("navigationTitle")).isEmpty());
        QTest::qWait(400);
        QCOMPARE(app.screen(QStringLiteral("chatSheet")), chat);
        QVERIFY(visibleItemsNamed(app.window()->contentItem(), QStringLiteral("endChatDialog")).isEmpty());

        app.cloudFunction().setDefaultReply(FakeReply::answer(formulaCard));
        QVERIFY(ask(app, chat, QStringLiteral("And its area in numbers?")));
        // The second question earns the rating prompt; the student closes it.
        QQuickItem *ratingLayer = ItemTree::named(chat, QStringLiteral("ratingLayer"));
        QTRY_VERIFY(ratingLayer && ratingLayer->isVisible() && ratingLayer->y() == 0);
        QVERIFY(UserInput::tap(app.window(), ItemTree::named(ratingLayer, QStringLiteral("closeButton"))));
        QTRY_VERIFY(!ratingLayer->isVisible());
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = ItemTree::named(chat, QStringLiteral("cardBackground"))));
        QQuickItem *row = card->parentItem();
        QCOMPARE(card->width(), 345.0);
        QCOMPARE(ItemTree::sceneRect(card).center().x(), ItemTree::sceneRect(row).center().x());
        QCOMPARE(ItemTree::named(row, QStringLiteral("answerActionBar"))->x(), 20.0);

        QVERIFY(UserInput::tap(app.window(), ItemTree::named(chat, QStringLiteral("inputField"))));
        typeWithLineBreaks(app.window(), QStringLiteral("x"));
        QQuickItem *face = ItemTree::named(chat, QStringLiteral("gradientFace"));
        QTRY_VERIFY(face->isVisible());
        QTRY_COMPARE(scrollerAtRest(chat), true);
        const QImage drawn = app.window()->grabWindow();
        QVERIFY(app.snapshot(snapshotName(QStringLiteral("answer-card"), theme, ratio)));
        const QRectF button = ItemTree::sceneRect(face);
        const auto colourAt = [&](qreal x, qreal y) {
            return drawn.pixelColor((QPointF(button.left() + x, button.top() + y) * ratio).toPoint());
        };
        const QColor topLeading = colourAt(5, 5);
        const QColor topTrailing = colourAt(button.width() - 5, 5);
        const QColor bottomLeading = colourAt(5, button.height() - 5);
        const QColor bottomTrailing = colourAt(button.width() - 5, button.height() - 5);
        QVERIFY2(colourDistance(topLeading, bottomTrailing) > 60, qPrintable(QStringLiteral("the gradient is flat: ") + topLeading.name() + QStringLiteral(" to ") + bottomTrailing.name()));
        QVERIFY2(colourDistance(topTrailing, bottomLeading) < 12,
                 qPrintable(topTrailing.name() + QStringLiteral(" against ") + bottomLeading.name()));
        QVERIFY(colourDistance(topLeading, topTrailing) > 20);
        QVERIFY(colourDistance(topLeading, bottomLeading) > 20);
    }

    // New rows rise from the bottom edge, growing from 0.8 and fading in; the
    // loading row leaves the same way as the answer comes. A stored chat
    // reopened from the history shows its rows at once.
    void rowsMoveButStoredChatsShowAtOnce()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs(QStringLiteral("light"), 1));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        auto film = std::make_unique<RowFilm>(app.window(), [tutor] { return tutor; });
        // The loading row's indicator spins from when it shows until it has left.
        QObject *conversation = ItemTree::named(tutor, QStringLiteral("conversation"));
        QVERIFY(conversation);
        QSignalSpy spinning(conversation, SIGNAL(loadingIndicatorAnimationChanged()));
        QVERIFY(ask(app, tutor, QStringLiteral("What is 2+2?")));
        // A QML property announces only changes: on, then off.
        QTRY_COMPARE(spinning.count(), 2);
        QVERIFY(!conversation->property("loadingIndicatorAnimation").toBool());
        QQuickItem *userRow = ItemTree::named(tutor, QStringLiteral("row_1_user"));
        QVERIFY(userRow);
        QTRY_COMPARE(userRow->opacity(), 1.0);
        QVERIFY2(film->sawMoving(QStringLiteral("user"), userRow->y()), "the question appeared without moving");
        QQuickItem *answerRow = nullptr;
        QTRY_VERIFY((answerRow = ItemTree::named(tutor, QStringLiteral("row_2_assistant"))));
        QVERIFY2(film->sawMoving(QStringLiteral("loading"), answerRow->y(), true),
                 "the loading row vanished without moving");
        film.reset();

        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))));
        QQuickItem *history = app.screen(QStringLiteral("historyHost"));
        QQuickItem *stored = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((stored = ItemTree::all(history, [](QQuickItem *item) {
                                      return item->objectName().startsWith(QStringLiteral("historyRow-"));
                                  }).value(0)),
                                 5000);
        RowFilm reopened(app.window(), [&app] { return app.item(QStringLiteral("readChatSheet")); });
        QVERIFY(UserInput::tap(app.window(), stored));
        QQuickItem *reader = nullptr;
        QTRY_VERIFY((reader = app.screen(QStringLiteral("readChatSheet"))) && chatRowCount(reader) == 3);
        QTRY_VERIFY(reopened.frames.size() >= 5);
        for (const auto &rows : reopened.frames) {
            for (const RowFrame &row : rows) {
                QCOMPARE(row.scale, 1.0);
                QCOMPARE(row.opacity, 1.0);
            }
        }
    }

    // The prompt rises from the bottom edge speeding up, and sinks through
    // it slowing down; it stays on screen until it has left.
    // The tutor tab's chat stays built under the Home tab; the prompt that a
    // sheet's chat earns must show there, not be used up out of sight.
    void ratingPromptShowsInTheChatOnShow()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs(QStringLiteral("dark"), 1));
        QVERIFY(openTutor(app));
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-type"))));
        QQuickItem *chat = openEssayChat(app);
        QVERIFY(chat);
        QQuickItem *layer = raiseRatingPrompt(app, chat);
        QVERIFY(layer);
        QTRY_VERIFY_WITH_TIMEOUT(layer->isVisible(), overlayWait);
    }

    void ratingPromptMovesThroughTheBottomEdge()
    {
        // The prompt's rise and fall, each.
        constexpr qreal promptMotionMs = 350;
        AppHarness app;
        QVERIFY(app.launchToTabs(QStringLiteral("dark"), 1));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        QQuickItem *layer = ItemTree::named(tutor, QStringLiteral("ratingLayer"));
        QVERIFY(layer && !layer->isVisible());
        const qreal bottom = tutor->height();

        std::unique_ptr<Path> in = std::make_unique<Path>(layer);
        auto *chatViewModel = tutor->property("viewModel").value<ChatViewModel *>();
        QVERIFY(raiseRatingPrompt(app, tutor));
        QTRY_VERIFY_WITH_TIMEOUT(layer->isVisible() && layer->y() == 0, overlayWait);
        const auto rising = in->progress(bottom, 0);
        in.reset();
        // Easing in: progress p at a share sqrt(p) of the time.
        const auto easedIn = fitsBetterThanSteady(rising, promptMotionMs, [](qreal p) { return std::sqrt(p); });
        QVERIFY2(easedIn, "the prompt appeared without moving");
        QVERIFY(*easedIn);

        auto *prompt = ItemTree::named(tutor, QStringLiteral("ratingPrompt"))->property("item").value<QQuickItem *>();
        QVERIFY(prompt);
        Path out(layer);
        QVERIFY(UserInput::tap(app.window(), ItemTree::named(prompt, QStringLiteral("closeButton"))));
        QVERIFY(!chatViewModel->shouldPresentRatingPrompt());
        QVERIFY(ItemTree::named(tutor, QStringLiteral("ratingPrompt"))->property("item").value<QQuickItem *>());
        QTRY_VERIFY(!layer->isVisible());
        QVERIFY(!ItemTree::named(tutor, QStringLiteral("ratingPrompt"))->property("item").value<QQuickItem *>());
        const auto sinking = out.progress(0, bottom);
        // Easing out: progress p at a share 1 - sqrt(1 - p) of the time.
        const auto easedOut = fitsBetterThanSteady(sinking, promptMotionMs, [](qreal p) { return 1 - std::sqrt(1 - p); });
        QVERIFY2(easedOut, "the prompt vanished without moving");
        QVERIFY(*easedOut);
    }

    // While the student reads the first answer, the chat draws the rating
    // prompt once beneath itself: none of it shows where the chat is empty,
    // it is let go once drawn, and it is not counted as shown.
    void promptIsDrawnOnceOutOfSight_data() { looks_data(); }
    void promptIsDrawnOnceOutOfSight()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, theme);
        AppHarness app;
        QVERIFY(app.launchToTabs(theme, ratio));
        QQuickItem *tutor = openTutor(app);
        QVERIFY(tutor);
        QQuickItem *warmUp = ItemTree::named(tutor, QStringLiteral("promptWarmUp"));
        QQuickItem *piece = ItemTree::named(tutor, QStringLiteral("warmUpPiece"));
        QVERIFY(warmUp && piece);
        GrabOnLoad grab(piece, app.window(), tutor);
        QVERIFY(ask(app, tutor, QStringLiteral("What is 2+2?")));
        QTRY_VERIFY_WITH_TIMEOUT(!grab.image.isNull(), overlayWait);
        QVERIFY2(grab.empty.height() >= 16, "the chat has no empty area below its rows");
        const QColor screen = tutor->property("color").value<QColor>();
        const QRect area(grab.empty.topLeft().toPoint() * ratio, grab.empty.bottomRight().toPoint() * ratio);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor drawn = grab.image.pixelColor(x, y);
                QVERIFY2(colourDistance(drawn, screen) <= 6,
                         qPrintable(QStringLiteral("%1 at %2,%3 where the chat is empty (%4)")
                                        .arg(drawn.name()).arg(x).arg(y).arg(screen.name())));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(warmUp->property("done").toBool() && !piece->property("item").value<QQuickItem *>(),
                                 overlayWait);
        // Only the prompt the student sees counts as shown.
        QCOMPARE(promptsShown(app), 0);
        QQuickItem *layer = raiseRatingPrompt(app, tutor);
        QVERIFY(layer);
        QTRY_VERIFY_WITH_TIMEOUT(layer->isVisible() && layer->y() == 0, overlayWait);
        QCOMPARE(promptsShown(app), 1);
    }

    // The looks above once more, drawn at device pixel ratio 2.
    void atRatio2()
    {
        const std::optional<QByteArray> failure = RatioTwoRun::failure(
            {"imagesKeepTheirOwnSize", "bubblesAreFilledToTheirEdges", "bubblesHoldTheirWholeText",
             "ratingCardStandsOutFromTheAnswerBehind",
             "ratingPromptSaysMailIsNotSetUp", "inputRowGrowsToFiveLinesThenScrolls", "chatBarAndAnswerGeometry",
             "conversationFollowsItsRows", "promptIsDrawnOnceOutOfSight"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

QTEST_MAIN(TestChatLooks)

} // namespace tst_ChatLooks

#include "tst_ChatLooks.moc"
