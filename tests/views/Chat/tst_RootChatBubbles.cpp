// The tutor chat in the root view as a student uses it. Answers are outside
// input: whatever they link or embed, showing them opens no connection. And
// every bubble is as wide as its text laid out, plus its padding.

#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"
#include "views/Root/RootNavigation.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace tst_RootChatBubbles {

// QObject::inherits walks the meta-object chain, so an item whose class derives from className
// also matches; the first match ItemTree::first yields is returned, or nullptr if none.
QQuickItem *firstOfType(QQuickItem *root, const char *className)
{
    return ItemTree::first(root, [&](QQuickItem *item) { return item->inherits(className); });
}

// Done entering: no row above it still fading, growing or moving in.
bool settled(QQuickItem *item)
{
    // Two samples of the scene position 100 ms apart. Any difference means something is still
    // moving the item or one of its ancestors. Callers retry through QTRY_VERIFY, so each attempt
    // costs at least 100 ms.
    const QPointF at = item->mapToScene(QPointF(0, 0));
    QTest::qWait(100);
    if (item->mapToScene(QPointF(0, 0)) != at)
        return false;
    // Checks the item and every ancestor, since a fade or grow may sit on any of them. The
    // comparison is exact, so an opacity stopped at 0.98 still counts as unsettled.
    for (; item; item = item->parentItem()) {
        if (item->opacity() != 1 || item->scale() != 1)
            return false;
    }
    return true;
}

// The listener and its counter outlive each test, while every test makes its own AppHarness. init
// zeroes the counter so each test counts only its own connections.
class TestRootChatBubbles : public QObject
{
    Q_OBJECT

    // Stands where a tracking pixel would be served: any connection is a leak.
    QTcpServer m_listener;
    // Raised once per accepted socket by the newConnection handler set up in initTestCase.
    int m_connections = 0;

    QString remote(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_listener.serverPort()).arg(path);
    }

    // Clicks the centre of the tutor tab, then waits up to QTest::qWaitFor's default 5 s for the
    // tutorHost screen. It returns false at the first step that fails, so callers can wrap it in
    // QVERIFY.
    static bool launchToTutor(AppHarness &app)
    {
        if (!app.launchToTabs())
            return false;
        QQuickItem *tab = app.item(QStringLiteral("tab-tutor"));
        if (!tab)
            return false;
        QTest::mouseClick(app.window(), Qt::LeftButton, {},
                          tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint());
        return QTest::qWaitFor([&] { return app.screen(QStringLiteral("tutorHost")) != nullptr; });
    }

    static QQuickItem *tutorField(AppHarness &app)
    {
        // value(0) yields nullptr when no inputField lies under tutorHost, so callers must check
        // the result.
        return ItemTree::allNamed(app.screen(QStringLiteral("tutorHost")), QStringLiteral("inputField")).value(0);
    }

    // Types the question into the tutor's field and sends it with Return.
    static void ask(AppHarness &app, const QString &question)
    {
        QQuickItem *field = tutorField(app);
        // A QVERIFY failure here returns only from ask. The failure is still recorded for the
        // calling test.
        QVERIFY(field);
        QTest::mouseClick(app.window(), Qt::LeftButton, {},
                          field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint());
        // Typing waits for focus, or the keystrokes could land before the field takes them.
        QTRY_VERIFY(field->hasActiveFocus());
        UserInput::type(app.window(), question);
        QTest::keyClick(app.window(), Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // With no port given, listen picks a free one on the loopback address.
        QVERIFY(m_listener.listen(QHostAddress::LocalHost));
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            // Drains every pending socket, because one newConnection signal may stand for several
            // connections.
            while (QTcpSocket *socket = m_listener.nextPendingConnection()) {
                ++m_connections;
                socket->deleteLater();
            }
        });
    }

    void init() { m_connections = 0; }

    void answersWithRemoteImagesAndLinksFetchNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("form");
        // %1 and %2 are placeholders that the test swaps for listener URLs. In the preview row,
        // the 60 repeated words make the answer long enough to show as answerPreview.
        QTest::newRow("bubble") << QStringLiteral("Look: ![pixel](%1)") << "answerBubble";
        QTest::newRow("card") << QStringLiteral(
            "Plants turn light, water and carbon dioxide into glucose and oxygen. ![leaf](%1) "
            "Read [more](%2) about it, with <img src=\"%1\"> too.") << "answerCard";
        QTest::newRow("preview") << (
            QStringLiteral("Title: Leaves\n") + QStringLiteral("word ").repeated(60)
            + QStringLiteral("\n\n![leaf](%1)\n\n<img src=\"%1\" width=\"300\">\n\n[notes](%2) and $x^2$ ![in](%1)"))
                                 << "answerPreview";
    }
    void answersWithRemoteImagesAndLinksFetchNothing()
    {
        QFETCH(QString, answer);
        QFETCH(QString, form);
        AppHarness app;
        // replace swaps every occurrence of each placeholder. That way both the Markdown image and
        // the img tag in a row point at the same listener URL.
        app.cloudFunction().setDefaultReply(
            FakeReply::answer(QString(answer)
                                  .replace(QStringLiteral("%1"), remote(QStringLiteral("pixel.png")))
                                  .replace(QStringLiteral("%2"), remote(QStringLiteral("notes")))));
        QVERIFY(launchToTutor(app));
        ask(app, QStringLiteral("What do leaves do?"));
        // Waits up to 10 s for the request and the rendered answer. The bubble row expects two
        // answerBubble items; the card and preview rows expect one item of their form.
        QTRY_VERIFY_WITH_TIMEOUT(!app.cloudFunction().requests().isEmpty()
                                     && ItemTree::allNamed(app.window()->contentItem(), form).size() == (form == "answerBubble" ? 2 : 1),
                                 10000);
        // Give any loader time to connect, with frames drawn meanwhile.
        for (int frame = 0; frame < 10; ++frame) {
            // Grabbing forces a real frame each time, so anything that fetches only once drawn
            // gets its chance during the ten 30 ms rounds.
            app.window()->grabWindow();
            QTest::qWait(30);
        }
        QCOMPARE(m_connections, 0);
    }

    // A view made later in the app's engine cannot reach the network either.
    void theEngineRefusesEveryRequest()
    {
        AppHarness app;
        QVERIFY(launchToTutor(app));
        // Built in the app's own engine, so whatever network setup that engine carries applies
        // here too.
        QQmlComponent component(app.engine());
        component.setData(QStringLiteral("import QtQuick\nImage { source: \"%1\" }")
                              .arg(remote(QStringLiteral("later.png")))
                              .toUtf8(),
                          QUrl());
        // create is given no parent, so the unique_ptr owns and deletes the object.
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        QTRY_COMPARE(image->property("status").toInt(), 3); // Image.Error
        // A further 100 ms lets any late connection reach the handler before the count is read.
        QTest::qWait(100);
        QCOMPARE(m_connections, 0);
    }

    // Raw HTML shows as its text; TeX as its typeset width, not its source's;
    // a message with line breaks as wide as its widest line.
    void bubblesHugTheirLaidOutText_data()
    {
        QTest::addColumn<QStringList>("lines"); // the question, typed line by line
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("userBubble");
        QTest::newRow("markup alone") << QStringList{"Show me"} << "<img src=\"%1\">" << false;
        QTest::newRow("tex") << QStringList{"Which?"} << "$\\frac{a}{b} + \\sqrt{x^{2}+y^{2}}$ it is" << false;
        QTest::newRow("user line breaks") << QStringList{"Hi", "A much longer second line", "ok"} << "Fine." << true;
    }
    void bubblesHugTheirLaidOutText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, answer);
        QFETCH(bool, userBubble);
        AppHarness app;
        // arg is called only when a %1 is present. QString::arg on a string without one warns and
        // leaves it unchanged.
        const QString reply = answer.contains("%1") ? answer.arg(remote(QStringLiteral("only.png"))) : answer;
        app.cloudFunction().setDefaultReply(FakeReply::answer(reply));
        QVERIFY(launchToTutor(app));
        QQuickItem *field = tutorField(app);
        QVERIFY(field);
        QTest::mouseClick(app.window(), Qt::LeftButton, {},
                          field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint());
        QTRY_VERIFY(field->hasActiveFocus());
        // Shift+Return between typed lines breaks the line without sending. Three lines give two
        // Shift+Returns, and the plain Return after the loop sends.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(app.window(), Qt::Key_Return, Qt::ShiftModifier);
            UserInput::type(app.window(), lines[i]);
        }
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(ItemTree::allNamed(app.window()->contentItem(), "answerBubble").size() == 2, 10000);

        // The user row is the first item whose objectName ends in _user; the answer row is the
        // last answerBubble.
        QQuickItem *row = userBubble ? ItemTree::all(app.window()->contentItem(), [](QQuickItem *item) { return item->objectName().endsWith("_user"); }).value(0)
                                     : ItemTree::allNamed(app.window()->contentItem(), "answerBubble").last();
        QVERIFY(row);
        QQuickItem *shape = ItemTree::allNamed(row, "bubbleShape").value(0);
        QVERIFY(shape);
        // Minimum sizes are checked before any width relation, so even short text keeps these
        // bounds.
        QVERIFY(shape->width() >= 44 + 5);
        QVERIFY(shape->height() >= 44);
        qreal textWidth = 0;
        qreal sourceWidth = 0;
        if (userBubble) {
            auto *text = firstOfType(row, "QQuickText");
            QVERIFY(text);
            const QFontMetricsF metrics(text->property("font").value<QFont>());
            for (const QString &line : lines)
                textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
            sourceWidth = metrics.horizontalAdvance(lines.join(' '));
            // Width is the widest line plus 24 plus 5, within 2 px. A widest line of 180 px
            // expects 209.
            QVERIFY2(qAbs(shape->width() - 24 - 5 - textWidth) <= 2,
                     qPrintable(QStringLiteral("%1 for a widest line of %2").arg(shape->width()).arg(textWidth)));
        } else {
            // The answer's view: the outermost item that hugs its text.
            QQuickItem *answerView = ItemTree::first(row, [](QQuickItem *item) {
                // Takes the first item exposing both properties, which ItemTree::first finds
                // starting from the row.
                return item->metaObject()->indexOfProperty("availableWidth") >= 0
                    && item->metaObject()->indexOfProperty("contentWidth") >= 0;
            });
            QVERIFY(answerView);
            // Waits until layout has given the answer a real width.
            QTRY_VERIFY(answerView->property("contentWidth").toReal() > 10);
            textWidth = answerView->property("contentWidth").toReal();
            // The content width is rounded up first: 150.3 gives 151 + 29 = 180.
            QCOMPARE(shape->width(), qCeil(textWidth) + 24 + 5.0);
            QFont font = QGuiApplication::font();
            font.setPixelSize(17);
            // The source width is measured with the application font at 17 px over the whole
            // reply, placeholders already filled.
            sourceWidth = QFontMetricsF(font).horizontalAdvance(reply);
        }
        // Hugging the laid-out text, not the source on one line.
        QVERIFY2(textWidth < sourceWidth * 0.9, qPrintable(QStringLiteral("%1 against %2").arg(textWidth).arg(sourceWidth)));
        QTRY_VERIFY(settled(shape));
        // The snapshot name comes from the data tag with spaces turned to dashes, so "user line
        // breaks" becomes root-chat-bubble-user-line-breaks.
        QVERIFY(app.snapshot(QStringLiteral("root-chat-bubble-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
        // Even the markup row, whose img tag points at the listener, must open no connection.
        QCOMPARE(m_connections, 0);
    }
};

QTEST_MAIN(TestRootChatBubbles)

} // namespace tst_RootChatBubbles

#include "tst_RootChatBubbles.moc"
