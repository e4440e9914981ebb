#include "app/AppLaunch.h"
#include "formulo/RenderingWorker.h"
#include "platform/FunctionsConfiguration.h"
#include "support/ChildProcess.h"
#include "support/FakeCloudFunction.h"
#include "support/StoredConversations.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <chrono>

namespace tst_ChatsAtProcessEnd {

using namespace std::chrono_literals;

const QString firstTitle = QStringLiteral("Circles");
const QString lastTitle = QStringLiteral("Circles of radius 3");

QString titleReply(const QString &title)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"title", title}, {"category", "math"}}).toJson());
}

bool isTitleRequest(const RecordedRequest &request)
{
    return request.body.contains("Generate the short title");
}

// Each conversation the child left in its store: its title and how many rows it keeps.
QStringList storedConversations(const QString &dataFolder)
{
    return storedConversationsIn(QDir(dataFolder).filePath("VarloAI.sqlite"));
}

// An answer that keeps the typesetting busy for a while.
QString manyEquations()
{
    QStringList equations;
    for (int index = 0; index < 600; ++index)
        equations << QStringLiteral("$x_{%1}^{2} + \\frac{%1}{3}$").arg(index);
    return equations.join(QLatin1Char(' '));
}

// The fake tutor answers the child's two questions, the second with
// `secondAnswer` after `answerDelay`, and titles each chat, the second after `titleDelay`.
bool serveTwoTurns(FakeCloudFunction &fake, ChildProcess &child, const QString &secondAnswer,
                   std::chrono::milliseconds titleDelay = 0ms, std::chrono::milliseconds answerDelay = 0ms)
{
    if (!fake.start())
        return false;
    const FunctionsConfiguration shipped = FunctionsConfiguration::fromAppResources();
    fake.serveProject(shipped.projectId, shipped.region);
    fake.enqueue(FakeReply::answer("The area is pi times the radius squared."));
    fake.enqueue(FakeReply::answer(titleReply(firstTitle)));
    fake.enqueue(FakeReply::answer(secondAnswer).after(answerDelay));
    fake.enqueue(FakeReply::answer(titleReply(lastTitle)).after(titleDelay));
    child.setEnvironment(FunctionsConfiguration::emulatorHostVariable, fake.emulatorHost());
    return true;
}

// The launch's records identify the student by the two user properties.
void checkStudentIdentified(const ChildProcess &child)
{
    const QStringList identified = child.identifiedProperties();
    QVERIFY2(identified.contains("body_font_size") && identified.contains("preferred_theme"),
             qPrintable(identified.join(", ")));
}

qint64 steadyNanoseconds()
{
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// When each of the child's slowed conversions started, on the steady clock.
QList<qint64> conversionStarts(ChildProcess &child)
{
    QList<qint64> starts;
    for (const QByteArray &line : child.output().split('\n')) {
        if (line.startsWith("converting "))
            starts << line.mid(int(qstrlen("converting "))).toLongLong();
    }
    return starts;
}

// The app ends while a chat it closes asks for its title, its last answer
// perhaps still typesetting: it ends in good order, with every row stored, the
// title stored when the reply comes in time and dropped cleanly when it does
// not, and what it recorded written out.
class TestChatsAtProcessEnd : public QObject
{
    Q_OBJECT
private slots:
    void theAppEndsWithATitleRequestInFlight_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("titleDelay");
        QTest::addColumn<QString>("storedTitle");
        QTest::addColumn<bool>("whileTypesetting");
        QTest::newRow("terminated, the title comes") << "SIGTERM" << 0 << lastTitle << false;
        QTest::newRow("window closed, the title comes") << "close" << 0 << lastTitle << false;
        QTest::newRow("interrupted, the title comes") << "SIGINT" << 0 << lastTitle << false;
        // Far later than the app would ever wait for it.
        QTest::newRow("terminated, the title never comes") << "SIGTERM" << 600'000 << firstTitle << false;
        QTest::newRow("terminated while the answer typesets") << "SIGTERM" << 0 << lastTitle << true;
    }

    void theAppEndsWithATitleRequestInFlight()
    {
        QFETCH(QString, ending);
        QFETCH(int, titleDelay);
        QFETCH(QString, storedTitle);
        QFETCH(bool, whileTypesetting);
        ChildProcess child;
        FakeCloudFunction fake;
        QVERIFY(serveTwoTurns(fake, child,
                              whileTypesetting ? manyEquations() : "With radius 3 it is 9 pi, about 28.27.",
                              std::chrono::milliseconds(titleDelay)));
        QVERIFY(child.startUntilReady("ChatAtExitChild", whileTypesetting ? QStringList{"typesetting"} : QStringList{}));
        QCOMPARE(fake.requests().size(), 3);
        QCOMPARE(storedConversations(child.dataFolder()).size(), 1);
        QVERIFY(storedConversations(child.dataFolder()).first().startsWith(firstTitle + ": "));

        child.end(ending);
        // The closing chat asks for its title.
        QVERIFY(fake.waitForRequests(4));
        QVERIFY(isTitleRequest(fake.requests().at(3)));
        // It ends within seconds; a hung one is ended here, and fails.
        QVERIFY2(child.waitForEnd(), "The app did not end");
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);

        // The greeting and both turns.
        QCOMPARE(storedConversations(child.dataFolder()), QStringList{storedTitle + ": 5 rows"});
        checkStudentIdentified(child);
    }

    // Ended while an answer is awaited: the app ends as promptly as without
    // one, so a relaunch never meets it at work on the store. The awaited
    // answer is dropped; the question that waits for it is stored with it
    // or not at all, and the turn before stays whole.
    void anAwaitedAnswerDoesNotHoldTheEnd_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("window closed") << "close";
        QTest::newRow("terminated") << "SIGTERM";
    }

    void anAwaitedAnswerDoesNotHoldTheEnd()
    {
        QFETCH(QString, ending);
        ChildProcess child;
        FakeCloudFunction fake;
        // Sooner than the app waits for a title, later than it takes to end.
        QVERIFY(serveTwoTurns(fake, child, "With radius 3 it is 9 pi.", 0ms, AppLaunch::requestGrace * 3 / 4));
        QVERIFY(child.startUntilReady("ChatAtExitChild", {"pending"}));
        QVERIFY(fake.waitForRequests(3));

        QElapsedTimer sinceEnd;
        sinceEnd.start();
        child.end(ending);
        QVERIFY2(child.waitForEnd(), "The app did not end");
        const qint64 took = sinceEnd.elapsed();
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);
        QVERIFY2(took < AppLaunch::requestGrace.count() * 3 / 4, qPrintable(QStringLiteral("%1 ms").arg(took)));

        // The greeting and the first turn.
        QCOMPARE(storedConversations(child.dataFolder()), QStringList{firstTitle + ": 3 rows"});
        checkStudentIdentified(child);
    }

    // Ended while the converter is at work, each conversion slowed: in its
    // warm-up after the launch, or typesetting a long answer. The app starts
    // one more conversion at most once the end is asked, and ends in good
    // order with its rows and records.
    void theAppEndsWithinAnEquation_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("moment"); // conversions begun before the end is asked
        QTest::addColumn<QString>("ending");
        // A round of the warm-up typesets its equations inline, then displayed.
        const int round = 2 * int(Formulo::RenderingWorker::warmUpEquations().size());
        QTest::newRow("terminated at the warm-up's first equation") << "warm-up" << 1 << "SIGTERM";
        QTest::newRow("window closed in the warm-up's second round") << "warm-up" << round + 3 << "close";
        QTest::newRow("terminated in the warm-up's last round") << "warm-up" << 2 * round + 1 << "SIGTERM";
        QTest::newRow("window closed at the long answer's first equation") << "typesetting" << 1 << "close";
        QTest::newRow("terminated amid the long answer") << "typesetting" << 20 << "SIGTERM";
    }

    void theAppEndsWithinAnEquation()
    {
        QFETCH(QString, road);
        QFETCH(int, moment);
        QFETCH(QString, ending);
        ChildProcess child;
        FakeCloudFunction fake;
        const bool typesetting = road == "typesetting";
        if (typesetting)
            QVERIFY(serveTwoTurns(fake, child, manyEquations()));
        QVERIFY(child.startUntilReady("ChatAtExitChild", {road, "slowed"}));
        QVERIFY2(QTest::qWaitFor([&] { return conversionStarts(child).size() >= moment; }, 60000),
                 "The converter never got there");

        const qint64 asked = steadyNanoseconds();
        child.end(ending);
        QVERIFY2(child.waitForEnd(), "The app did not end");
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);
        const QList<qint64> starts = conversionStarts(child);
        const auto afterTheEnd = std::count_if(starts.begin(), starts.end(), [asked](qint64 start) { return start > asked; });
        QVERIFY2(afterTheEnd <= 1, qPrintable(QStringLiteral("%1 conversions began after the end was asked").arg(afterTheEnd)));

        if (typesetting)
            QCOMPARE(storedConversations(child.dataFolder()), QStringList{lastTitle + ": 5 rows"});
        checkStudentIdentified(child);
    }

    // Ended while a long stored chat is still being read and made ready to
    // show: the app ends at once, in good order, and the chat stays stored.
    void theAppEndsWhileAStoredChatOpens_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("terminated") << "SIGTERM";
        QTest::newRow("window closed") << "close";
    }

    void theAppEndsWhileAStoredChatOpens()
    {
        QFETCH(QString, ending);
        ChildProcess child;
        QVERIFY(child.startUntilReady("ChatAtExitChild", {"stored"}));

        child.end(ending);
        QVERIFY2(child.waitForEnd(), "The app did not end");
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);
        QCOMPARE(storedConversations(child.dataFolder()), QStringList{"Stored essay: 3 rows"});
    }
};

QTEST_MAIN(TestChatsAtProcessEnd)

} // namespace tst_ChatsAtProcessEnd

#include "tst_ChatsAtProcessEnd.moc"
