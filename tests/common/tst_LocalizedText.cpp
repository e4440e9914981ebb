/*
 * Checks the generated LocalizedText accessors and the Texts object that QML views use, with every
 * text read under an English default locale. A table pairs each key with its accessor and the
 * English text it must give. The tests compare the staticTexts() map against that table, call each
 * accessor, format the one text that takes a number, load a small QML snippet through the
 * singleton, and check that unknown keys are logged and returned unchanged. initTestCase sets the
 * locale before any slot reads a text, because the accessors are read from there on.
 */
#include "common/LocalizedText.h"
#include "common/Texts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QTest>

#include <climits>

namespace tst_LocalizedText {

using namespace Qt::StringLiterals;

// One row of the table: the dotted key, the accessor that returns the text, and the English text
// the accessor must give when no translation applies.
struct StaticCase
{
    // The same dotted key staticTexts() uses as its map key. It also serves as the QTest row name,
    // so a failure names the key.
    const char *key;
    // Called with no arguments and compared with == against the values in staticTexts(), so the
    // map must hold this very accessor and not merely one that gives the same text.
    LocalizedText::StaticText accessor;
    // A UTF-16 literal, so curly quotes, ellipses and line breaks in the defaults survive exactly.
    // It is turned into a QString with fromUtf16 before comparison.
    const char16_t *english;
};

// Every text without arguments, through its compiled accessor, with the
// English default it must give when no translation applies.
const StaticCase staticCases[] = {
    {"chat.lmkHowToHelp", &LocalizedText::Chat::lmkHowToHelp,
     u"Let me know how I can help :)"},
    {"chat.read", &LocalizedText::Chat::read,
     u"read"},
    {"chat.readMore", &LocalizedText::Chat::readMore,
     u"Read more"},
    {"chat.words", &LocalizedText::Chat::words,
     u"words"},
    {"chat.dismiss.alert.button", &LocalizedText::Chat::Dismiss::Alert::button,
     u"End chat"},
    {"chat.dismiss.alert.subtitle", &LocalizedText::Chat::Dismiss::Alert::subtitle,
     u"You have an unsent prompt. Ending the chat will store your conversation in the history, but any unsent prompts will be discarded."},
    {"chat.dismiss.alert.title", &LocalizedText::Chat::Dismiss::Alert::title,
     u"End conversation?"},
    {"chat.inputview.tutor.placeholder", &LocalizedText::Chat::Inputview::Tutor::placeholder,
     u"Chat with varlo AI Tutor…"},
    {"chat.newChat.alert.button", &LocalizedText::Chat::NewChat::Alert::button,
     u"Start New Chat"},
    {"chat.newChat.alert.subtitle", &LocalizedText::Chat::NewChat::Alert::subtitle,
     u"You can find your current conversation in the “History” tab at any time"},
    {"chat.newChat.alert.title", &LocalizedText::Chat::NewChat::Alert::title,
     u"Start a new chat?"},
    {"error.internet.prefix", &LocalizedText::Error::Internet::prefix,
     u"You seem to be offline."},
    {"error.internet.suffix", &LocalizedText::Error::Internet::suffix,
     u"Go back online to submit and process requests."},
    {"error.other.prefix", &LocalizedText::Error::Other::prefix,
     u"There has been an issue processing your request."},
    {"error.other.suffix", &LocalizedText::Error::Other::suffix,
     u"Please try again later."},
    {"followUp.scan", &LocalizedText::FollowUp::scan,
     u"What task can i help you with?"},
    {"followUp.tutor", &LocalizedText::FollowUp::tutor,
     u"Good afternoon! I’m your AI tutor, here to help you with a variety of homework and tasks.\n\nIs there anything I could guide you through today?"},
    {"followUp.essay.notSureTopic", &LocalizedText::FollowUp::Essay::notSureTopic,
     u"Not sure what your paper should be about? Describe an interest or a course, and I'll suggest some engaging themes."},
    {"followUp.essay.startingNewEssay", &LocalizedText::FollowUp::Essay::startingNewEssay,
     u"Starting a new essay and need direction? Share the subject, and I'll help you form a structure."},
    {"followUp.essay.whatAbout", &LocalizedText::FollowUp::Essay::whatAbout,
     u"What should your essay be about?"},
    {"followUp.other.askAnything", &LocalizedText::FollowUp::Other::askAnything,
     u"You can ask me anything. Just let me know what I can help you with."},
    {"followUp.other.service", &LocalizedText::FollowUp::Other::service,
     u"From data analysis to trivia questions, let me know how I can be of service."},
    {"followUp.other.uniqueRequest", &LocalizedText::FollowUp::Other::uniqueRequest,
     u"Have a unique request or task? Describe it, and I'll do my best to assist you."},
    {"followUp.rewrite.differentPerspective", &LocalizedText::FollowUp::Rewrite::differentPerspective,
     u"Need a different perspective on your text? Drop the original, and I'll give you a fresh version."},
    {"followUp.rewrite.rephrase", &LocalizedText::FollowUp::Rewrite::rephrase,
     u"Want to rephrase for clarity or a different audience? Share the content, and I'll adapt it accordingly."},
    {"followUp.summary.lengthyPiece", &LocalizedText::FollowUp::Summary::lengthyPiece,
     u"Got a lengthy piece? Paste it here, and I'll distill the main points for you."},
    {"followUp.summary.quickOverview", &LocalizedText::FollowUp::Summary::quickOverview,
     u"Want a quick overview of an article or report? Share the content, and I'll provide a concise summary."},
    {"history.thisMonth", &LocalizedText::History::thisMonth,
     u"This month"},
    {"history.empty.button", &LocalizedText::History::Empty::button,
     u"Ask varlo anything"},
    {"history.empty.subtitle", &LocalizedText::History::Empty::subtitle,
     u"Go ahead and let varlo know how it can be of help."},
    {"history.empty.title", &LocalizedText::History::Empty::title,
     u"Your conversation history is empty."},
    {"loading.onIt", &LocalizedText::Loading::onIt,
     u"Okay, i’m on it..."},
    {"loading.workingOnIt", &LocalizedText::Loading::workingOnIt,
     u"Absolutely! Working on it... "},
    {"onboarding.anyTopic.title", &LocalizedText::Onboarding::AnyTopic::title,
     u"Become a real expert in any topic"},
    {"onboarding.anyTopic.message.assistant1", &LocalizedText::Onboarding::AnyTopic::Message::assistant1,
     u"Hey there! What can I help you with today?"},
    {"onboarding.anyTopic.message.assistant2", &LocalizedText::Onboarding::AnyTopic::Message::assistant2,
     u"What should your essay be about?"},
    {"onboarding.anyTopic.message.user1", &LocalizedText::Onboarding::AnyTopic::Message::user1,
     u"I’d like to write an essay."},
    {"onboarding.anyTopic.message.user2", &LocalizedText::Onboarding::AnyTopic::Message::user2,
     u"Write 500 words about Napoleon Bonaparte."},
    {"onboarding.anyTopic.message.result.subtitle", &LocalizedText::Onboarding::AnyTopic::Message::Result::subtitle,
     u"A Complex Legacy in History"},
    {"onboarding.anyTopic.message.result.title", &LocalizedText::Onboarding::AnyTopic::Message::Result::title,
     u"Napoleon Bonaparte"},
    {"onboarding.button.next", &LocalizedText::Onboarding::Button::next,
     u"Continue"},
    {"onboarding.scanMath.title", &LocalizedText::Onboarding::ScanMath::title,
     u"Scan and solve math problems"},
    {"onboarding.scanText.title", &LocalizedText::Onboarding::ScanText::title,
     u"Scan text & questions and get answers"},
    {"onboarding.welcome.title", &LocalizedText::Onboarding::Welcome::title,
     u"Hey! I am varlo, your AI homework helper"},
    {"promptType.biology", &LocalizedText::PromptType::biology,
     u"Biology"},
    {"promptType.chemistry", &LocalizedText::PromptType::chemistry,
     u"Chemistry"},
    {"promptType.essay", &LocalizedText::PromptType::essay,
     u"Essay"},
    {"promptType.essayPrompt", &LocalizedText::PromptType::essayPrompt,
     u"Write an Essay"},
    {"promptType.mathPrompt", &LocalizedText::PromptType::mathPrompt,
     u"Solve some Math"},
    {"promptType.maths", &LocalizedText::PromptType::maths,
     u"Maths"},
    {"promptType.other", &LocalizedText::PromptType::other,
     u"Other Tasks"},
    {"promptType.otherPrompt", &LocalizedText::PromptType::otherPrompt,
     u"Ask anything…"},
    {"promptType.physics", &LocalizedText::PromptType::physics,
     u"Physics"},
    {"promptType.quiz", &LocalizedText::PromptType::quiz,
     u"Quiz"},
    {"promptType.quizzesPrompt", &LocalizedText::PromptType::quizzesPrompt,
     u"Quizzes, Biology, Chemistry or Physics"},
    {"promptType.rewrite", &LocalizedText::PromptType::rewrite,
     u"Rewrite"},
    {"promptType.rewritePrompt", &LocalizedText::PromptType::rewritePrompt,
     u"Compose or rewrite"},
    {"promptType.scan", &LocalizedText::PromptType::scan,
     u"Scan"},
    {"promptType.summary", &LocalizedText::PromptType::summary,
     u"Summary"},
    {"promptType.summaryPrompt", &LocalizedText::PromptType::summaryPrompt,
     u"Generate a summary"},
    {"promptType.text", &LocalizedText::PromptType::text,
     u"Text"},
    {"promptType.textScanPrompt", &LocalizedText::PromptType::textScanPrompt,
     u"Scan some text"},
    {"promptType.tutor", &LocalizedText::PromptType::tutor,
     u"AI Tutor"},
    {"promptType.tutorPrompt", &LocalizedText::PromptType::tutorPrompt,
     u"Chat with varlo AI Tutor…"},
    {"ratingPrompt.enjoyingVarlo", &LocalizedText::RatingPrompt::enjoyingVarlo,
     u"Are you enjoying Varlo?"},
    {"ratingPrompt.rateUsToImprove", &LocalizedText::RatingPrompt::rateUsToImprove,
     u"Rate us to improve and help others find our app!"},
    {"ratingPrompt.sendFeedback", &LocalizedText::RatingPrompt::sendFeedback,
     u"Send feedback"},
    {"shareSheet.copy", &LocalizedText::ShareSheet::copy,
     u"Copy"},
    {"shareSheet.openLink", &LocalizedText::ShareSheet::openLink,
     u"Open Link"},
    {"shareSheet.saveToFile", &LocalizedText::ShareSheet::saveToFile,
     u"Save to File"},
    {"shareSheet.save", &LocalizedText::ShareSheet::save,
     u"Save"},
    {"shareSheet.textFiles", &LocalizedText::ShareSheet::textFiles,
     u"Text files (*.txt)"},
    {"shareSheet.untitled", &LocalizedText::ShareSheet::untitled,
     u"Untitled"},
    {"shareSheet.replaceTitle", &LocalizedText::ShareSheet::replaceTitle,
     u"Replace the existing file?"},
    {"shareSheet.replaceMessage", &LocalizedText::ShareSheet::replaceMessage,
     u"A file with this name already exists in this folder. Replacing it overwrites what it holds."},
    {"shareSheet.replace", &LocalizedText::ShareSheet::replace,
     u"Replace"},
    {"shareSheet.saveFailed", &LocalizedText::ShareSheet::saveFailed,
     u"The file could not be saved."},
    {"shareSheet.saveFailedFolder", &LocalizedText::ShareSheet::saveFailedFolder,
     u"A folder has this name: choose another name."},
    {"shareSheet.saveFailedNotAllowed", &LocalizedText::ShareSheet::saveFailedNotAllowed,
     u"This folder cannot be written to: choose another folder."},
    {"shareSheet.saveFailedDiskFull", &LocalizedText::ShareSheet::saveFailedDiskFull,
     u"The disk is full."},
    {"mail.send", &LocalizedText::Mail::send,
     u"Send"},
    {"mail.subject", &LocalizedText::Mail::subject,
     u"Subject:"},
    {"mail.to", &LocalizedText::Mail::to,
     u"To:"},
    {"photoLibrary.empty", &LocalizedText::PhotoLibrary::empty,
     u"No images in this folder"},
    {"photoLibrary.images", &LocalizedText::PhotoLibrary::images,
     u"Images"},
    {"shared.cancel", &LocalizedText::Shared::cancel,
     u"Cancel"},
    {"shared.ok", &LocalizedText::Shared::ok,
     u"OK"},
    {"shared.yes", &LocalizedText::Shared::yes,
     u"Yes"},
    {"scan.crop", &LocalizedText::Scan::crop,
     u"Crop your image by adjusting the corners"},
    {"scan.description", &LocalizedText::Scan::description,
     u"Scan your assignment:\nMath, Text, Physics, Biology or Chemistry"},
    {"scan.permissions.accessRequired", &LocalizedText::Scan::Permissions::accessRequired,
     u"Access required:"},
    {"scan.permissions.button", &LocalizedText::Scan::Permissions::button,
     u"Grant Access"},
    {"scan.permissions.camera", &LocalizedText::Scan::Permissions::camera,
     u"Camera"},
    {"scan.permissions.description", &LocalizedText::Scan::Permissions::description,
     u"To use varlo’s scan feature, the app needs your permission to access your device’s camera."},
    {"scan.permissions.hint", &LocalizedText::Scan::Permissions::hint,
     u"Camera permissions required."},
    {"scan.permissions.action.button", &LocalizedText::Scan::Permissions::Action::button,
     u"Allow Camera Access"},
    {"scan.permissions.action.hint", &LocalizedText::Scan::Permissions::Action::hint,
     u"This will open iOS Settings"},
    {"settings.about", &LocalizedText::Settings::about,
     u"About"},
    {"settings.aboutUs", &LocalizedText::Settings::aboutUs,
     u"About us"},
    {"settings.appearance", &LocalizedText::Settings::appearance,
     u"Appearance"},
    {"settings.feedback", &LocalizedText::Settings::feedback,
     u"Feedback & Support"},
    {"settings.learnBenefits", &LocalizedText::Settings::learnBenefits,
     u"Learn about the benefits of using varlo"},
    {"settings.legal", &LocalizedText::Settings::legal,
     u"Legal"},
    {"settings.mailNotSetup", &LocalizedText::Settings::mailNotSetup,
     u"Mail is not setup"},
    {"settings.osPackages", &LocalizedText::Settings::osPackages,
     u"Open Source Packages"},
    {"settings.privacy", &LocalizedText::Settings::privacy,
     u"Privacy Policy"},
    {"settings.rateVarlo", &LocalizedText::Settings::rateVarlo,
     u"Rate varlo"},
    {"settings.settings", &LocalizedText::Settings::settings,
     u"Settings"},
    {"settings.share", &LocalizedText::Settings::share,
     u"Share"},
    {"settings.supportRequest", &LocalizedText::Settings::supportRequest,
     u"Varlo - Support Request"},
    {"settings.systemInfo", &LocalizedText::Settings::systemInfo,
     u"By selecting “System”, varlo will use your iPhone’s system setting to set the app’s appearance."},
    {"settings.terms", &LocalizedText::Settings::terms,
     u"Terms of Service"},
    {"settings.whyVarlo", &LocalizedText::Settings::whyVarlo,
     u"Why Varlo?"},
    {"theme.dark", &LocalizedText::Theme::dark,
     u"Dark"},
    {"theme.light", &LocalizedText::Theme::light,
     u"Light"},
    {"theme.system", &LocalizedText::Theme::system,
     u"System"},
    {"theme.theme", &LocalizedText::Theme::theme,
     u"Theme"},
    {"typeView.Greeting", &LocalizedText::TypeView::greeting,
     u"Hey there! What can I help you with today?"},
    {"typeView.history", &LocalizedText::TypeView::history,
     u"History"},
    {"typeView.home", &LocalizedText::TypeView::home,
     u"Home"},
    {"typeView.scan", &LocalizedText::TypeView::scan,
     u"Scan"},
    {"typeView.settings", &LocalizedText::TypeView::settings,
     u"Settings"},
    {"typeView.tutor", &LocalizedText::TypeView::tutor,
     u"Tutor"},
    {"whatsNew.badge", &LocalizedText::WhatsNew::badge,
     u"What’s New"},
    {"whatsNew.button.gptIt", &LocalizedText::WhatsNew::Button::gptIt,
     u"Got it"},
    {"whatsNew.button.next", &LocalizedText::WhatsNew::Button::next,
     u"Next"},
    {"whatsNew.home.description", &LocalizedText::WhatsNew::Home::description,
     u"`Find shortcuts to your most important tasks`<br />Do more, right from the Home Screen"},
    {"whatsNew.home.subtitle", &LocalizedText::WhatsNew::Home::subtitle,
     u"All New Home Screen"},
    {"whatsNew.home.title", &LocalizedText::WhatsNew::Home::title,
     u"A brand-new visual experience"},
    {"whatsNew.tutor.description", &LocalizedText::WhatsNew::Tutor::description,
     u"`Better understand your assignments`<br />Get step by step explanations, guided by AI"},
    {"whatsNew.tutor.subtitle", &LocalizedText::WhatsNew::Tutor::subtitle,
     u"Varlo AI Tutor"},
    {"whatsNew.tutor.title", &LocalizedText::WhatsNew::Tutor::title,
     u"Introducing a new way to learn"},
    {"whyVarlo.title", &LocalizedText::WhyVarlo::title,
     u"Why Varlo?"},
    {"whyVarlo.learningJourney", &LocalizedText::WhyVarlo::learningJourney,
     u"Learn how varlo can assist you in your everyday learning journey and what it means to use AI-powered learning tools."},
    {"whyVarlo.efficientTimeManagement", &LocalizedText::WhyVarlo::efficientTimeManagement,
     u"Efficient Time Management"},
    {"whyVarlo.improvedWritingSkills", &LocalizedText::WhyVarlo::improvedWritingSkills,
     u"Improved Writing Skills"},
    {"whyVarlo.personalizedAssistance", &LocalizedText::WhyVarlo::personalizedAssistance,
     u"Personalized Assistance"},
    {"whyVarlo.prepDigitalAge", &LocalizedText::WhyVarlo::prepDigitalAge,
     u"Preparation for the Digital Age"},
    {"whyVarlo.promotesIndependentLearning", &LocalizedText::WhyVarlo::promotesIndependentLearning,
     u"Promotes Independent Learning"},
    {"whyVarlo.reducedStress", &LocalizedText::WhyVarlo::reducedStress,
     u"Reduced Stress and Frustration"},
    {"whyVarlo.aiPower", &LocalizedText::WhyVarlo::aiPower,
     u"Using AI-powered tools like varlo prepares you for a future where technology plays an integral role in education and professional life. Familiarity with such tools is an important skill set in today's rapidly advancing world."},
    {"whyVarlo.appCanAssist", &LocalizedText::WhyVarlo::appCanAssist,
     u"The app can assist in writing essays, compositions, and summaries, offering valuable insights on structure, grammar, and coherence. This helps you develop stronger writing skills over time."},
    {"whyVarlo.approachChallengingTasks", &LocalizedText::WhyVarlo::approachChallengingTasks,
     u"With the app's assistance, you can approach challenging tasks with more confidence, knowing you have a reliable tool to help you navigate through difficult material. This can significantly reduce stress and frustration associated with homework."},
    {"whyVarlo.automatingAspects", &LocalizedText::WhyVarlo::automatingAspects,
     u"By automating certain aspects of homework, such as generating summaries or rewriting text, varlo allows you to allocate more time to understanding concepts and practicing problem-solving, leading to a deeper understanding of the material."},
    {"whyVarlo.personalizedSupport", &LocalizedText::WhyVarlo::personalizedSupport,
     u"Varlo provides personalized support tailored to your specific learning needs. It can adapt to your level of understanding and offer explanations in a way that resonates with you, making the learning process more effective."},
    {"whyVarlo.valuableSupport", &LocalizedText::WhyVarlo::valuableSupport,
     u"While the app provides valuable support, it also encourages independent thinking and problem-solving skills. You’ll learn how to utilize technology as a tool for learning, fostering self-reliance."},
};

// The only key whose text takes a number. It belongs in the key set but must stay out of
// staticTexts(), as previewTextIsNotAStaticText checks.
const QString previewTextKey = QStringLiteral("chat.previewText");

class TestLocalizedText : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all other slots. The default locale must be set before any accessor is
    // first read, since a text may be kept after its first read.
    void initTestCase()
    {
        // The English defaults are what a machine without translations shows.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Compares key sets, so the table and the generated map must list the same keys: a key missing
    // on either side or an extra one fails.
    void tableHoldsExactlyTheAppsKeys()
    {
        // previewTextKey is seeded into both sets. The comparison stays even though only the table
        // side knows this key.
        QSet<QString> expected{previewTextKey};
        for (const StaticCase &c : staticCases)
            expected.insert(QString::fromLatin1(c.key));
        // A QSet drops duplicates, so this count catches a key listed twice or a row removed from
        // the table. The sets could still match in either case, so the count is checked
        // separately.
        QCOMPARE(expected.size(), 147);

        // The generated map lacks previewTextKey, so it is added here to match the seeded expected
        // set.
        QSet<QString> generated{previewTextKey};
        // Only the map's keys are used here; the accessors themselves are checked per key in
        // staticTextIsItsEnglishDefault.
        for (const QString &key : LocalizedText::staticTexts().keys())
            generated.insert(key);
        QCOMPARE(generated, expected);
    }

    // One row per table entry, named by its key. The row carries only the index, and the slot
    // looks up the entry itself.
    void staticTextIsItsEnglishDefault_data()
    {
        QTest::addColumn<int>("index");
        // std::size gives the table's length at compile time, so new rows are picked up without a
        // separate count.
        for (int i = 0; i < int(std::size(staticCases)); ++i)
            QTest::newRow(staticCases[i].key) << i;
    }

    void staticTextIsItsEnglishDefault()
    {
        QFETCH(int, index);
        const StaticCase &c = staticCases[index];
        // The default is compared as a QString built from the UTF-16 literal, so any difference in
        // a single character fails.
        const QString english = QString::fromUtf16(c.english);
        // The first read of the accessor must give the English default, since initTestCase set an
        // English locale.
        QCOMPARE(c.accessor(), english);
        // Read again: the kept text is the same.
        QCOMPARE(c.accessor(), english);
        // Views that name texts by key reach the same accessor.
        QVERIFY(LocalizedText::staticTexts().value(QString::fromLatin1(c.key)) == c.accessor);
    }

    // Rows cover zero, one, a realistic length, a large number, both int extremes and a negative
    // value.
    void previewTextPutsTheNumberInPlaceOfItsPlaceholder_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0 << u"Preview. Tap to read full text (0 words)."_s;
        // The text has no singular form: 1 gives "1 words".
        QTest::newRow("one") << 1 << u"Preview. Tap to read full text (1 words)."_s;
        QTest::newRow("first preview length") << 51 << u"Preview. Tap to read full text (51 words)."_s;
        // Shows the number is written without group separators even under an English locale, where
        // digit grouping could add commas.
        QTest::newRow("no digit grouping") << 1234567 << u"Preview. Tap to read full text (1234567 words)."_s;
        // INT_MAX and INT_MIN are written in full with no overflow. The minimum keeps its minus
        // sign.
        QTest::newRow("largest") << INT_MAX << u"Preview. Tap to read full text (2147483647 words)."_s;
        QTest::newRow("negative") << -3 << u"Preview. Tap to read full text (-3 words)."_s;
        QTest::newRow("smallest") << INT_MIN << u"Preview. Tap to read full text (-2147483648 words)."_s;
    }

    void previewTextPutsTheNumberInPlaceOfItsPlaceholder()
    {
        QFETCH(int, words);
        QFETCH(QString, expected);
        // The accessor takes the count directly and returns the finished text.
        QCOMPARE(LocalizedText::Chat::previewText(words), expected);
    }

    void previewTextIsNotAStaticText()
    {
        // A text that needs an argument cannot be reached through the no-argument map, so its key
        // must not be in it.
        QVERIFY(!LocalizedText::staticTexts().contains(previewTextKey));
    }

    // Loads an inline QML object that imports the Varlo module and reads three properties through
    // the Texts singleton. Those are two lookups by key and one word count.
    void qmlViewsReadTextsThroughTheSingleton()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The source is given inline with an empty URL. "import Varlo" must therefore resolve from
        // the engine's import paths for create() to succeed.
        component.setData(R"(
            import QtQml
            import Varlo
            QtObject {
                property string title: Texts.text("chat.dismiss.alert.title")
                property string description: Texts.text("scan.description")
                property string words: Texts.wordCountText(51)
            }
        )", QUrl());
        // create() returns null when the component has errors. unique_ptr owns and deletes the
        // object at the end of the test.
        std::unique_ptr<QObject> object(component.create());
        // On failure the component's error string becomes the message, so a QML import or syntax
        // error is shown.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("title").toString(), u"End conversation?"_s);
        QCOMPARE(object->property("description").toString(),
                 u"Scan your assignment:\nMath, Text, Physics, Biology or Chemistry"_s);
        // The word count through the singleton gives "51 words", a text different from
        // previewText's full sentence for the same number.
        QCOMPARE(object->property("words").toString(), u"51 words"_s);
    }

    // Each row is a string that must not match any key of the no-argument map.
    void unknownKeyIsLoggedAndComesBackAsItself_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("misspelt") << u"chat.dismiss.alert.titel"_s;
        // "chat.dismiss" is only the start of longer keys such as "chat.dismiss.alert.title", so
        // it is not itself a key.
        QTest::newRow("group, not text") << u"chat.dismiss"_s;
        // previewTextKey is a real key, but its text takes a number, so the no-argument lookup
        // does not find it.
        QTest::newRow("takes an argument") << previewTextKey;
        QTest::newRow("accessor name, not key") << u"Chat::readMore"_s;
        // Characters that look like format specifiers must come back unchanged, both in the logged
        // message and in the returned text.
        QTest::newRow("format specifiers stay as typed") << u"%s%n%d%%"_s;
        // An empty key is logged and returned empty as well.
        QTest::newRow("empty") << QString();
    }

    void unknownKeyIsLoggedAndComesBackAsItself()
    {
        QFETCH(QString, key);
        // A Texts object is built directly, without a QML engine, to call text() from C++.
        Texts texts;
        // arg() replaces only the "%1" in the template, so a key holding "%d" or "%%" is inserted
        // as is. The message must match exactly and be registered before text() logs it.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(u"Texts: no text without arguments has the key \"%1\""_s.arg(key)));
        // An unknown key is returned as the text, so a view shows the key rather than an empty
        // string.
        QCOMPARE(texts.text(key), key);
    }
};

QTEST_MAIN(TestLocalizedText)

} // namespace tst_LocalizedText

#include "tst_LocalizedText.moc"
