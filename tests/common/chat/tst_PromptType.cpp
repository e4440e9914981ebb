/*
 * Checks PromptType, the set of task kinds: each kind's raw string, title, artwork names and
 * greetings, the exact lookup from raw strings, and the order of allCases. It also covers helpers
 * built around it: randomIndex and randomLoadingText for uniform draws, ChatMode's three
 * constructors, which each report their kind, and ConversationModel equality. The artwork checks
 * resolve every name in its bundle, so a renamed asset fails here.
 */
#include "common/chat/ChatMode.h"
#include "common/chat/PromptType.h"
#include "common/chat/RandomLoadingText.h"
#include "utils/RandomIndex.h"

#include <QTest>

namespace tst_PromptType {

class TestPromptType : public QObject
{
    Q_OBJECT
private slots:
    void everyKindHasItsRawStringAndTitle_data()
    {
        QTest::addColumn<PromptType>("type");
        QTest::addColumn<QString>("rawValue");
        QTest::addColumn<QString>("title");

        QTest::newRow("essay") << PromptType(PromptType::essay) << "essay" << "Essay";
        QTest::newRow("rewrite") << PromptType(PromptType::rewrite) << "rewrite" << "Rewrite";
        QTest::newRow("summary") << PromptType(PromptType::summary) << "summary" << "Summary";
        QTest::newRow("scan") << PromptType(PromptType::scan) << "scan" << "Scan";
        QTest::newRow("text") << PromptType(PromptType::text) << "text" << "Text";
        // Raw strings need not match case names: maths maps to "math" and quizzes to "quiz".
        QTest::newRow("maths") << PromptType(PromptType::maths) << "math" << "Maths";
        QTest::newRow("quizzes") << PromptType(PromptType::quizzes) << "quiz" << "Quiz";
        QTest::newRow("biology") << PromptType(PromptType::biology) << "biology" << "Biology";
        QTest::newRow("physics") << PromptType(PromptType::physics) << "physics" << "Physics";
        QTest::newRow("chemistry") << PromptType(PromptType::chemistry) << "chemistry" << "Chemistry";
        QTest::newRow("tutor") << PromptType(PromptType::tutor) << "tutor" << "AI Tutor";
        QTest::newRow("other") << PromptType(PromptType::other) << "other" << "Other Tasks";
    }

    void everyKindHasItsRawStringAndTitle()
    {
        QFETCH(PromptType, type);
        QFETCH(QString, rawValue);
        QFETCH(QString, title);

        QCOMPARE(type.rawValue(), rawValue);
        QCOMPARE(type.title(), title);
        // Looking the raw string up must give back this same kind, so no two kinds may share a raw
        // string.
        QCOMPARE(PromptType::fromRawValue(rawValue), std::optional(type));
        // A kind hashes as its raw string would under the same seed, here 7.
        QCOMPARE(qHash(type, 7), qHash(rawValue, 7));
    }

    void everyKindHasItsArtwork_data()
    {
        QTest::addColumn<PromptType>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QString>("typeScreenIcon");
        QTest::addColumn<QString>("gradient");

        // The primary foreground colour stands in for the platform's own, never "Tint/Primary".
        const QString primary = "label/primary";
        // Each row lists the icon, the tint, the type-screen icon and the gradient stem that
        // gradientColors expands into Start and End colour names.
        QTest::newRow("essay") << PromptType(PromptType::essay) << "Category/Essay" << "Tint/Nebula"
                               << "TypeScreen/document.ai" << "Aurora";
        QTest::newRow("rewrite") << PromptType(PromptType::rewrite) << "Category/Text" << "Tint/Sky"
                                 << "TypeScreen/text" << "Sky";
        QTest::newRow("summary") << PromptType(PromptType::summary) << "Category/Summary" << "Tint/Sunset"
                                 << "TypeScreen/summary.ai" << "Sunset";
        // Scan and text share every asset and use the primary label colour as their tint.
        QTest::newRow("scan") << PromptType(PromptType::scan) << "Category/Scan" << primary << "TypeScreen/text.ai"
                              << "Mono";
        QTest::newRow("text") << PromptType(PromptType::text) << "Category/Scan" << primary << "TypeScreen/text.ai"
                              << "Mono";
        QTest::newRow("maths") << PromptType(PromptType::maths) << "Category/Math" << "Tint/Mango"
                               << "TypeScreen/square.root.alt" << "Mango";
        // The four subject kinds share one set of artwork, with the Category icon reused as
        // type-screen icon, and each row is named after the kind's raw string.
        for (const auto value : {PromptType::quizzes, PromptType::biology, PromptType::physics, PromptType::chemistry})
            QTest::newRow(qPrintable(PromptType(value).rawValue()))
                << PromptType(value) << "Category/Quizzes" << "Tint/Atlantis" << "Category/Quizzes" << "Atlantis";
        QTest::newRow("tutor") << PromptType(PromptType::tutor) << "Category/Tutor" << "Tint/Aurora"
                               << "Category/Tutor" << "Aurora";
        QTest::newRow("other") << PromptType(PromptType::other) << "Category/AskAnything" << "Tint/Mint"
                               << "TypeScreen/message.bubble" << "Mint";
    }

    void everyKindHasItsArtwork()
    {
        QFETCH(PromptType, type);
        QFETCH(QString, icon);
        QFETCH(QString, tint);
        QFETCH(QString, typeScreenIcon);
        QFETCH(QString, gradient);

        QCOMPARE(type.icon().name, icon);
        // exists() checks that the named image is actually found, not only that the name matches.
        QVERIFY(type.icon().exists());
        QCOMPARE(type.typeScreenIcon().name, typeScreenIcon);
        QVERIFY(type.typeScreenIcon().exists());
        QCOMPARE(type.tint().name, tint);
        // The tint's own bundle must resolve the name, so a name absent from the bundle fails.
        QVERIFY(type.tint().bundle->color(tint));

        const QList<ColorResource> colors = type.gradientColors();
        // Every kind has a two-stop gradient, Start first and then End; for essay these are
        // "Gradients/Aurora/Start" and "Gradients/Aurora/End".
        QCOMPARE(colors.size(), 2);
        QCOMPARE(colors[0].name, "Gradients/" + gradient + "/Start");
        QCOMPARE(colors[1].name, "Gradients/" + gradient + "/End");
        for (const ColorResource &color : colors)
            QVERIFY(color.bundle->color(color.name));
    }

    void allCasesInDeclarationOrder()
    {
        QStringList rawValues;
        // allCases lists the kinds in declaration order, which this test pins to the order shown
        // below.
        for (const PromptType type : PromptType::allCases())
            rawValues << type.rawValue();
        QCOMPARE(rawValues, QStringList({"essay", "rewrite", "summary", "scan", "text", "math", "quiz",
                                         "biology", "physics", "chemistry", "tutor", "other"}));
    }

    void lookupIsExact_data()
    {
        QTest::addColumn<QString>("rawValue");
        // Case names such as maths and quizzes differ from their raw strings and must be rejected.
        QTest::newRow("case name maths") << "maths";
        QTest::newRow("case name quizzes") << "quizzes";
        QTest::newRow("capitalised") << "Math";
        QTest::newRow("empty") << "";
        // Lookup neither ignores letter case nor trims spaces, and an empty string matches no
        // kind.
        QTest::newRow("padded") << " essay";
    }

    void lookupIsExact()
    {
        QFETCH(QString, rawValue);
        QCOMPARE(PromptType::fromRawValue(rawValue), std::nullopt);
    }

    void greetingsComeFromTheKindsList_data()
    {
        QTest::addColumn<PromptType>("type");
        QTest::addColumn<QStringList>("greetings");

        // The kinds without their own greetings all share this one text.
        const QString scan = "What task can i help you with?";
        QTest::newRow("essay") << PromptType(PromptType::essay) << QStringList{
            "Not sure what your paper should be about? Describe an interest or a course, and I'll suggest some engaging themes.",
            "Starting a new essay and need direction? Share the subject, and I'll help you form a structure.",
            "What should your essay be about?"};
        QTest::newRow("rewrite") << PromptType(PromptType::rewrite) << QStringList{
            "Need a different perspective on your text? Drop the original, and I'll give you a fresh version.",
            "Want to rephrase for clarity or a different audience? Share the content, and I'll adapt it accordingly."};
        QTest::newRow("summary") << PromptType(PromptType::summary) << QStringList{
            "Got a lengthy piece? Paste it here, and I'll distill the main points for you.",
            "Want a quick overview of an article or report? Share the content, and I'll provide a concise summary."};
        QTest::newRow("other") << PromptType(PromptType::other) << QStringList{
            "From data analysis to trivia questions, let me know how I can be of service.",
            "Have a unique request or task? Describe it, and I'll do my best to assist you.",
            "You can ask me anything. Just let me know what I can help you with."};
        // The tutor greeting is a single text that contains a paragraph break.
        QTest::newRow("tutor") << PromptType(PromptType::tutor) << QStringList{
            "Good afternoon! I’m your AI tutor, here to help you with a variety of homework and tasks.\n\n"
            "Is there anything I could guide you through today?"};
        for (const auto value : {PromptType::scan, PromptType::text, PromptType::maths, PromptType::quizzes,
                                 PromptType::biology, PromptType::physics, PromptType::chemistry})
            QTest::newRow(qPrintable(PromptType(value).rawValue())) << PromptType(value) << QStringList{scan};
    }

    void greetingsComeFromTheKindsList()
    {
        QFETCH(PromptType, type);
        QFETCH(QStringList, greetings);

        // The set collects distinct draws; together with the contains check, matching sizes mean
        // the draws hit exactly the listed texts.
        QSet<QString> seen;
        // With uniform draws and three texts, a given text is missed in all 300 draws with chance
        // (2/3)^300, so a missing text points to a real fault.
        for (int draw = 0; draw < 300; ++draw) {
            const QString greeting = type.greeting();
            // The unexpected greeting itself is printed as the failure message.
            QVERIFY2(greetings.contains(greeting), qPrintable(greeting));
            seen.insert(greeting);
        }
        // Every text of the list turns up.
        QCOMPARE(seen.size(), greetings.size());
    }

    void drawsAreUniform()
    {
        QHash<QString, int> essays;
        QHash<QString, int> loadings;
        // Essay has three greetings, so each should come up about 10000 times in 30000 draws; the
        // bound draws / 30 allows less than 1000 either way.
        const int draws = 30000;
        for (int draw = 0; draw < draws; ++draw) {
            ++essays[PromptType(PromptType::essay).greeting()];
            ++loadings[randomLoadingText()];
        }
        QCOMPARE(essays.size(), 3);
        for (const int count : essays)
            QVERIFY2(qAbs(count - draws / 3) < draws / 30, qPrintable(QString::number(count)));
        // There are two loading texts, each expected about 15000 times within the same bound of
        // 1000.
        QCOMPARE(loadings.keys().size(), 2);
        QVERIFY(loadings.contains("Okay, i’m on it..."));
        QVERIFY(loadings.contains("Absolutely! Working on it... "));
        for (const int count : loadings)
            QVERIFY2(qAbs(count - draws / 2) < draws / 30, qPrintable(QString::number(count)));
    }

    void randomIndexStaysInRange_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("1") << qsizetype(1);
        QTest::newRow("3") << qsizetype(3);
        // A large count that is not a power of two checks that no index reaches past count - 1.
        QTest::newRow("not a power of two, large") << qsizetype(1'000'000'007);
    }

    void randomIndexStaysInRange()
    {
        QFETCH(qsizetype, count);
        // A fixed seed makes the 10000 draws the same on every run, so a failure can be repeated.
        QRandomGenerator generator(42);
        for (int draw = 0; draw < 10000; ++draw) {
            const qsizetype index = randomIndex(count, generator);
            // With count 1 the only valid result is 0.
            QVERIFY(index >= 0 && index < count);
        }
    }

    void chatModeNamesItsKind()
    {
        QCOMPARE(ChatMode::text(PromptType::essay).promptType(), PromptType::essay);
        QCOMPARE(ChatMode::scan(PromptType::maths, QImage(4, 4, QImage::Format_RGB32)).promptType(),
                 PromptType::maths);
        // read takes a ConversationModel and reports the kind stored in it.
        QCOMPARE(ChatMode::read({"c1", PromptType::physics, "Forces"}).promptType(), PromptType::physics);
    }

    void conversationModelsCompareEveryField()
    {
        const ConversationModel model{"c1", PromptType::physics, "Forces"};
        // Models are equal only if all three fields match; each of the following lines changes
        // exactly one field.
        QVERIFY(model == (ConversationModel{"c1", PromptType::physics, "Forces"}));
        QVERIFY(model != (ConversationModel{"c2", PromptType::physics, "Forces"}));
        QVERIFY(model != (ConversationModel{"c1", PromptType::chemistry, "Forces"}));
        QVERIFY(model != (ConversationModel{"c1", PromptType::physics, "Force"}));
    }
};

QTEST_MAIN(TestPromptType)

} // namespace tst_PromptType

#include "tst_PromptType.moc"
