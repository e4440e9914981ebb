/*
 * Drives the chat screens in real windows, checks what they show and how they react to keys and
 * taps, and saves each one as a PNG snapshot, mostly in both colour schemes. Each test builds its
 * view from a small QML snippet through show(). show() puts the two module imports in front of the
 * snippet, adds the scheme flag to the initial properties and waits for the window to be exposed.
 * save() waits until motion has ended, or until a first frame where motion never ends, and then
 * grabs the window. find() walks the item tree to reach named items made by repeaters and loaders.
 * init() gives each test function a fresh harness and service records, and cleanup() drops them in
 * reverse order.
 */
#include "app/UiFont.h"
#include "support/ConversationHarness.h"
#include "support/FakeReply.h"
#include "support/HostedServiceRecords.h"
#include "support/SampleAnswers.h"
#include "support/UserInput.h"
#include "common/chat/CategoryModel.h"
#include "services/DataStore/DataSourceMock.h"
#include "services/NetworkService/NetworkServiceMock.h"
#include "services/TitleServiceMock.h"
#include "utils/StringExtensions.h"
#include "views/Chat/AnyResponseViewModel.h"
#include "views/Chat/ChatFrameViewModel.h"
#include "views/History/HistoryViewModel.h"
#include "views/RatingPrompt/RatingPromptServiceMock.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace tst_ChatScreens {

using Harness = ConversationHarness;

// A shared answer with inline maths and bold text. The end-to-end test expects it laid out as a
// card, and answerFormsAndNotices puts it in the card slot.
const QString boldFormulaCard = QStringLiteral(
    "The area of a circle is $A = \\pi r^2$. With a radius of **2** the area is "
    "$4\\pi$, about 12.57 square units in all.");

// Builds the path as the output directory, a slash, the name and ".png". The directory is created
// first because QImage::save does not create missing folders.
QString outputPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR));
    return QStringLiteral(VARLO_TEST_OUTPUT_DIR) + QLatin1Char('/') + name + QStringLiteral(".png");
}

class TestChatScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostedServiceRecords> m_records;
    // Both members are rebuilt for every test function, so no queued reply or stored conversation
    // carries over from one test into the next.
    std::unique_ptr<Harness> m_harness;
    // One engine shared by every show() call for the whole life of the test object.
    QQmlEngine m_engine;

    // The view in a phone-sized window of the given scheme.
    struct Shown
    {
        std::unique_ptr<QQuickWindow> window;
        // Null when the component failed or the window never showed, so callers QVERIFY it before
        // use. The item is declared after the window, so it is destroyed first, while its window
        // still exists.
        std::unique_ptr<QQuickItem> item;
    };

    // createWithInitialProperties sets the given properties before the root completes, so bindings
    // that read dark or the view models see them from the start. size defaults to 390 by 844.
    Shown show(const QByteArray &qml, const QVariantMap &properties, bool dark, QSize size = {390, 844})
    {
        QQmlComponent component(&m_engine);
        // The imports are put in front here, so callers pass only the object declaration.
        component.setData("import QtQuick\nimport Varlo\n" + qml, QUrl());
        Shown shown;
        shown.window = std::make_unique<QQuickWindow>();
        shown.window->resize(size);
        // The window colour matches the scheme, so any area the item leaves uncovered shows the
        // right background in the snapshot.
        shown.window->setColor(dark ? QColor(0, 0, 0) : QColor(255, 255, 255));
        QVariantMap initial = properties;
        // dark is always inserted and replaces any dark passed in properties, so every root
        // snippet declares a dark property to receive it.
        initial.insert(QStringLiteral("dark"), dark);
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(initial));
        if (!item)
            qWarning() << component.errors();
        if (!item)
            return shown;
        // Parenting to the content item puts the item into the window's scene so that it is drawn.
        item->setParentItem(shown.window->contentItem());
        shown.window->show();
        // A window that never shows draws nothing to check: the caller finds no item.
        if (!QTest::qWaitForWindowExposed(shown.window.get())) {
            qWarning() << "the window was not exposed";
            // The item is not yet owned by shown.item, so it is deleted here instead of being left
            // behind.
            delete item;
            return shown;
        }
        shown.item.reset(item);
        return shown;
    }

    // As the student ends up seeing it: once every motion has ended, or,
    // where something moves for ever, once drawn.
    enum class Motion { ends, endless };
    // The QVERIFY macros return only from save. A failed wait skips the snapshot and the caller
    // carries on, but QTest still marks the test failed.
    static void save(QQuickWindow &window, const QString &name, Motion motion = Motion::ends)
    {
        if (motion == Motion::ends)
            QVERIFY2(UserInput::waitForStill(&window), qPrintable(name + " never came to rest"));
        else
            QVERIFY2(UserInput::waitForDrawn(&window), qPrintable(name + " was never drawn"));
        const QImage image = window.grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(outputPath(name)));
    }

    // Sends one key click per character until the terminating null. The focused item receives the
    // keys, so the caller gives focus first.
    static void type(QWindow *window, const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    }

    // Searches the item tree, where repeated and loaded rows live.
    template <typename T>
    static T *find(QQuickItem *root, const QString &name)
    {
        // Searches depth first: the root itself if its objectName matches and it casts to T, then
        // each visual child in turn. The last step, findChild, searches the QObject children
        // recursively, which finds objects that are not visual children.
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            if (auto *found = qobject_cast<T *>(root))
                return found;
        for (QQuickItem *child : root->childItems())
            if (T *found = find<T>(child, name))
                return found;
        return root->findChild<T *>(name);
    }

private slots:
    // Snapshots draw text in the app's font, as the app does.
    void initTestCase() { QCOMPARE(UiFont::install(), QStringLiteral("Inter")); }

    void init()
    {
        m_records = std::make_unique<HostedServiceRecords>();
        m_harness = std::make_unique<Harness>();
    }
    void cleanup()
    {
        m_harness.reset();
        m_records.reset();
    }

    // Runs a whole tutor chat in the tab screen: the greeting, a two-line question sent by key, a
    // blocked second send and the answer drawn as a card. It then checks storage and retitling
    // once the screen is torn down, and reopens the stored chat read-only from the history.
    void tutorConversationEndToEnd()
    {
        Harness &h = *m_harness;
        // Replies are used in queue order. The answer comes first, held back 50 ms so the waiting
        // state can be checked, and then the reply to the title request.
        h.fake().enqueue(FakeReply::answer(boldFormulaCard).after(std::chrono::milliseconds(50)));
        h.fake().enqueue(FakeReply::answer(Harness::titleReply("Area of a circle", "math")));
        RatingPromptServiceMock rating;
        // Harness::fast shortens the session's delays. messages is held on the heap so it can be
        // destroyed part-way through the test to end the screen.
        auto messages = std::make_unique<MessagesViewModel>(ChatMode::text(PromptType::tutor), h.network(), h.titles(),
                                                            h.store(), Harness::fast);
        ChatViewModel chat(rating);
        Shown tutor = show("ChatFrameView {}",
                           {{"messagesViewModel", QVariant::fromValue(messages.get())},
                            {"viewModel", QVariant::fromValue(&chat)},
                            {"isInTabBar", true}},
                           true);
        QVERIFY(tutor.item);
        // The greeting is the first answer, always a bubble.
        QTRY_COMPARE(messages->messages()->count(), 1);
        QTRY_VERIFY(find<QQuickItem>(tutor.item.get(), "answerBubble"));
        // The new-chat button stays hidden before any question. It only becomes visible once an
        // answer has arrived, as checked further down.
        QVERIFY(!find<QQuickItem>(tutor.item.get(), "newChatButton")->isVisible());

        // Typed and sent with Enter; Shift+Enter only breaks the line.
        auto *field = find<QQuickItem>(tutor.item.get(), "inputField");
        QVERIFY(field);
        field->forceActiveFocus();
        type(tutor.window.get(), "Area of a circle");
        // Shift+Enter adds a line break and sends nothing, so the count below stays at 1 and the
        // sent text has two lines.
        QTest::keyClick(tutor.window.get(), Qt::Key_Return, Qt::ShiftModifier);
        type(tutor.window.get(), "of radius 2?");
        QCOMPARE(messages->messages()->count(), 1);
        QTest::keyClick(tutor.window.get(), Qt::Key_Return);
        // Row 0 is the greeting, so the question is row 1. Row descriptions take the form
        // kind:text.
        QCOMPARE(Harness::rowDescriptions(*messages->messages()).value(1),
                 QStringLiteral("user:Area of a circle\nof radius 2?"));
        // A successful send empties the field.
        QCOMPARE(field->property("text").toString(), QString());

        // The keyboard cannot send a second question while the first is awaited.
        QVERIFY(messages->isWaitingAnswer());
        type(tutor.window.get(), "and 3?");
        QTest::keyClick(tutor.window.get(), Qt::Key_Return);
        // The typed text stays in the field, unsent.
        QCOMPARE(field->property("text").toString(), QStringLiteral("and 3?"));

        // Ten seconds covers the delayed reply plus the session's own timings.
        QTRY_VERIFY_WITH_TIMEOUT(!messages->isWaitingAnswer(), 10000);
        // One question went; the title request may already follow the answer's save.
        QCOMPARE(std::count_if(h.fake().requests().begin(), h.fake().requests().end(),
                               [](const RecordedRequest &r) { return Harness::requestType(r) == "TUTOR"; }),
                 1);
        const QStringList rows = Harness::rowDescriptions(*messages->messages());
        QCOMPARE(rows.last(), "assistant:" + boldFormulaCard);
        QTRY_VERIFY(find<QQuickItem>(tutor.item.get(), "answerCard"));
        QTRY_VERIFY(find<QQuickItem>(tutor.item.get(), "newChatButton")->isVisible());
        // Drawn once the answer has finished moving in.
        QTRY_COMPARE(find<QQuickItem>(tutor.item.get(), "row_2_assistant")->opacity(), 1.0);
        save(*tutor.window, QStringLiteral("chat_tutor_card_dark"));

        // Stored, and retitled when the screen goes.
        QTRY_VERIFY_WITH_TIMEOUT(!h.onlyConversationId().isEmpty(), 5000);
        const QString id = h.onlyConversationId();
        // Three stored rows: the greeting, the question and the answer.
        QTRY_COMPARE_WITH_TIMEOUT(h.storedRows(id).size(), 3, 5000);
        // The item goes first, then its window, then the view model, which ends the screen. The
        // title request, the second recorded request, is then awaited.
        tutor.item.reset();
        tutor.window.reset();
        messages.reset();
        QVERIFY(h.fake().waitForRequests(2));
        // A failed fetch counts as an empty list, so the polling below retries instead of failing.
        auto storedConversations = [&] {
            const auto fetched = h.store().fetchConversations();
            return fetched.hasValue() ? fetched.value() : QList<ConversationStorageModel>();
        };
        QTRY_VERIFY_WITH_TIMEOUT(storedConversations().size() == 1
                                     && storedConversations().first().title == QStringLiteral("Area of a circle"),
                                 5000);

        // The history lists it by its new title, and reopens it from that row:
        // read-only, the same rows, no input row.
        HistoryViewModel history(h.store());
        // The single history row holds the single stored conversation.
        QCOMPARE(history.rowCount(), 1);
        const ConversationModel conversation = history.history().first().conversations.first();
        QCOMPARE(conversation.id, id);
        QCOMPARE(conversation.title, QStringLiteral("Area of a circle"));
        // ChatMode::read opens the stored conversation. It is shown in the light scheme with
        // isReadOnly set.
        MessagesViewModel reader(ChatMode::read(conversation), h.network(), h.titles(), h.store(), Harness::fast);
        Shown read = show("ChatFrameView {}",
                          {{"messagesViewModel", QVariant::fromValue(&reader)},
                           {"viewModel", QVariant::fromValue(&chat)},
                           {"isReadOnly", true}},
                          false);
        QVERIFY(read.item);
        // The reopened rows must match the descriptions taken before the screen closed.
        QTRY_COMPARE(Harness::rowDescriptions(*reader.messages()), rows);
        QVERIFY(!find<QQuickItem>(read.item.get(), "inputRow")->isVisible());
        QVERIFY(find<QQuickItem>(read.item.get(), "closeButton")->isVisible());
        QTRY_VERIFY(find<QQuickItem>(read.item.get(), "answerCard"));
        save(*read.window, QStringLiteral("chat_read_only_light"));
    }

    // With a draft, the sheet's close button raises the end-chat dialog and closes only once that
    // is confirmed. With an empty field it closes at once. The wrapper counts the calls to
    // dismissScreen in closed.
    void sheetClosesAtOnceOrAfterTheEndChatDialog()
    {
        // Drawn without a back end: nothing is asked or stored.
        NetworkServiceMock network;
        TitleServiceMock titles;
        DataSourceMock store({}, {});
        RatingPromptServiceMock rating;
        MessagesViewModel messages(ChatMode::text(PromptType::essay), network, titles, store, Harness::fast);
        ChatViewModel chat(rating);
        // The wrapper root supplies dismissScreen, which the screen calls to close, and exposes
        // the inner screen through the chat alias.
        Shown sheet = show("Item { property bool dark; property int closed: 0; width: 390; height: 844;"
                           " function dismissScreen() { closed++ }"
                           " property alias chat: chat; ChatFrameView { id: chat } }",
                           {}, false);
        QVERIFY(sheet.item);
        auto *screen = sheet.item->property("chat").value<QQuickItem *>();
        // The view models are set after creation, not through show(), because they belong to the
        // inner screen and not to the wrapper root.
        screen->setProperty("messagesViewModel", QVariant::fromValue(&messages));
        screen->setProperty("viewModel", QVariant::fromValue(&chat));
        // The screen's own frame view model, read back to set the input text and watch the alert
        // flag.
        auto *frame = screen->property("frame").value<ChatFrameViewModel *>();
        QVERIFY(frame);
        auto *close = find<QQuickItem>(screen, "closeButton");
        QVERIFY(close && close->isVisible());
        // Clicks at the item's centre, mapped to scene coordinates, which are the window
        // coordinates the click expects here.
        auto tap = [&](QQuickItem *item) {
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            QTest::mouseClick(sheet.window.get(), Qt::LeftButton, {}, centre.toPoint());
        };

        // A non-empty draft makes the close button ask first.
        frame->setInputText("draft");
        tap(close);
        QVERIFY(frame->showCancelAlert());
        QCOMPARE(sheet.item->property("closed").toInt(), 0);
        auto *dialog = find<QObject>(screen, "endChatDialog");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // confirmed is invoked by name instead of tapping the dialog's button. It dismisses once,
        // so closed goes from 0 to 1.
        QMetaObject::invokeMethod(dialog, "confirmed");
        QCOMPARE(sheet.item->property("closed").toInt(), 1);
        // It keeps the presses on and around it while it fades out.
        QTRY_VERIFY(!dialog->property("visible").toBool());

        // With the draft cleared, the second tap closes without a dialog and takes closed to 2.
        frame->setInputText(QString());
        tap(close);
        QCOMPARE(sheet.item->property("closed").toInt(), 2);
    }

    // Two rows, dark and light. The later data functions reuse this one.
    void answerFormsAndNotices_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    // Lays out the three answer forms, an offline notice and a user bubble in one column. It then
    // checks that each AnyResponseView picked its form from its text: the short greeting as a
    // bubble, the formula answer as a card, and the long titled sample as a preview with a
    // caption.
    void answerFormsAndNotices()
    {
        QFETCH(bool, dark);
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // cardText and longText are declared on the root so show() can pass them in. The views
        // reach them through parent.parent, the Column's parent.
        const QByteArray qml = R"(
Rectangle {
    property bool dark
    width: 390; height: 844
    color: Resources.color("bg/Base/Primary", dark)
    Column {
        x: 18; y: 18; width: 354; spacing: 12
        AnyResponseView { objectName: "bubble"; text: "Hello! What shall we **solve** today?"; dark: parent.parent.dark }
        AnyResponseView { objectName: "card"; text: parent.parent.cardText; dark: parent.parent.dark }
        AnyResponseView { objectName: "preview"; text: parent.parent.longText; dark: parent.parent.dark }
        ChatBubble {
            id: offline
            dark: parent.parent.dark
            NotificationView { width: Math.min(implicitWidth, offline.contentMaxWidth); notification: 0; dark: offline.dark }
        }
        ChatBubble {
            id: user
            isUserMessage: true
            dark: parent.parent.dark
            Text { text: "What is the area?"; color: user.foreground; font.pixelSize: 17 }
        }
    }
    property string cardText
    property string longText
}
)";
        Shown shown = show(qml, {{"cardText", boldFormulaCard}, {"longText", SampleAnswers::titledLong}}, dark);
        QVERIFY(shown.item);
        // Returns the form chosen by the named view's model. A missing view gives Form(-1), which
        // matches no expected form, so the comparison fails instead of crashing.
        auto form = [&](const char *name) {
            auto *view = find<QQuickItem>(shown.item.get(), name);
            return view ? view->property("model").value<AnyResponseViewModel *>()->form() : AnyResponseViewModel::Form(-1);
        };
        QCOMPARE(form("bubble"), AnyResponseViewModel::Bubble);
        QCOMPARE(form("card"), AnyResponseViewModel::Card);
        QCOMPARE(form("preview"), AnyResponseViewModel::Preview);
        auto *caption = find<QQuickItem>(shown.item.get(), "previewCaption");
        QVERIFY(caption);
        // Only the fixed opening of the caption is compared; the text after the parenthesis is not
        // checked.
        QVERIFY(caption->property("text").toString().startsWith("Preview. Tap to read full text ("));
        save(*shown.window, "answer_forms_" + scheme);
    }

    void detailedAnswerAndRatingPrompt_data()
    {
        answerFormsAndNotices_data();
    }
    // Shows the detailed answer screen and checks its reading time and word count, then shows the
    // rating prompt. Each is saved as a snapshot in the current scheme.
    void detailedAnswerAndRatingPrompt()
    {
        QFETCH(bool, dark);
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // section('\n', 2) drops the sample's first two lines and keeps the rest as the body.
        Shown detailed = show("DetailedResponseView {}",
                              {{"title", "Area of a circle"},
                               {"subtitle", "the area of a CIRCLE"},
                               {"textBody", SampleAnswers::titledLong.section('\n', 2)},
                               {"navigationTitle", "Geometry"}},
                              dark);
        QVERIFY(detailed.item);
        auto *info = find<QQuickItem>(detailed.item.get(), "infoSection");
        QVERIFY(info);
        QVERIFY(info->property("readingTimeText").toString() == QStringLiteral("1 min read"));
        // The shown count must agree with numberOfWords applied to the same body text.
        QCOMPARE(info->property("wordsText").toString(),
                 QString::number(numberOfWords(SampleAnswers::titledLong.section('\n', 2))) + QStringLiteral(" words"));
        save(*detailed.window, "detailed_answer_" + scheme);

        Shown rating = show("Item { property bool dark; width: 390; height: 844; RatingPromptView { dark: parent.dark } }",
                            {}, dark);
        QVERIFY(rating.item);
        QVERIFY(find<QQuickItem>(rating.item.get(), "ratingCard"));
        save(*rating.window, "rating_prompt_" + scheme);
    }

    void taskPicker_data()
    {
        answerFormsAndNotices_data();
    }
    // Shows the task picker and saves it while its tutor button animates. It then taps two tiles
    // and the tutor button and checks which callback each tap reached.
    void taskPicker()
    {
        QFETCH(bool, dark);
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The callbacks record into two arrays and a counter on the root, so each tap can be
        // traced to the callback it hit.
        Shown picker = show("TypeView { property var chats: []; property var scans: []; property int tutors: 0;"
                            " selectPrompt: function(c) { chats.push(c) };"
                            " scanTap: function(c) { scans.push(c) }; tutorTap: function() { tutors++ } }",
                            {}, dark);
        QVERIFY(picker.item);
        // The tutor button's border turns for ever.
        save(*picker.window, "task_picker_" + scheme, Motion::endless);

        auto tap = [&](const QString &name) {
            auto *tile = find<QQuickItem>(picker.item.get(), name);
            QVERIFY2(tile, qPrintable(name));
            const QPointF centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2));
            QTest::mouseClick(picker.window.get(), Qt::LeftButton, {}, centre.toPoint());
        };
        // Tiles are named after the category's integer value. The essay tile reaches selectPrompt
        // with "essay".
        tap(QStringLiteral("tile_%1").arg(int(CategoryModel::essay)));
        QCOMPARE(picker.item->property("chats").toStringList(), QStringList{"essay"});
        // The text tile reaches scanTap, and the chats list must stay as it was.
        tap(QStringLiteral("tile_%1").arg(int(CategoryModel::text)));
        QCOMPARE(picker.item->property("scans").toStringList(), QStringList{"text"});
        QVERIFY(picker.item->property("chats").toStringList() == QStringList{"essay"});
        tap(QStringLiteral("tutorButton"));
        QCOMPARE(picker.item->property("tutors").toInt(), 1);
    }
};

// QTEST_MAIN provides main with a GUI application object, which the windows need.
QTEST_MAIN(TestChatScreens)

} // namespace tst_ChatScreens

#include "tst_ChatScreens.moc"
