/*
 * Tests answer-text analysis and the two response view models. It covers word counting across
 * scripts and up to a limit, choosing the answer's display form, and reading time. It also covers
 * how AnyResponseViewModel splits "Title:" and "Subtitle:" lines from the body, plus the copy,
 * share and read-more side effects of both view models. Each test function gets a fresh
 * HostedServiceRecords, from which haptics.jsonl entries and analytics events are read back, so
 * counts start empty for every test.
 */
#include "support/HostedServiceRecords.h"
#include "common/Texts.h"
#include "utils/StringExtensions.h"
#include "views/Chat/AnswerText.h"
#include "views/Chat/AnyResponseViewModel.h"
#include "views/Chat/DetailedResponseViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Lets QTest::addColumn and QFETCH carry AnswerText::Form values.
Q_DECLARE_METATYPE(AnswerText::Form)

namespace tst_AnswerViews {

// Returns count copies of "word" joined by single spaces: words(3) is "word word word" and
// words(0) is empty.
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("word");
    return list.join(QLatin1Char(' '));
}

// Collects the "name" of each recorded analytics event in recorded order, so tests can compare the
// exact sequence.
QStringList eventNames(const HostedServiceRecords &records)
{
    QStringList names;
    for (const QJsonObject &event : records.firebaseAnalytics())
        names << event.value("name").toString();
    return names;
}

class TestAnswerViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostedServiceRecords> m_records;

private slots:
    // A fresh record store per test keeps haptics and events from earlier tests out of the counts.
    void init() { m_records = std::make_unique<HostedServiceRecords>(); }
    void cleanup() { m_records.reset(); }

    void countsWordsInEveryScript_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("punctuation only") << " ... -- !" << 0;
        // The rows fix the word boundaries: apostrophes and decimal points split words,
        // underscores and combining marks do not, and emoji and punctuation are not words.
        QTest::newRow("apostrophe splits") << "don't" << 2;
        QTest::newRow("underscore joins") << "x_1 + 2" << 2;
        QTest::newRow("decimal point splits") << "3.14" << 2;
        QTest::newRow("accented letters") << "über café naïve" << 3;
        QTest::newRow("combining mark stays in the word") << QString::fromUtf8("cafe\u0301 ok") << 2;
        QTest::newRow("cyrillic") << "Привет мир" << 2;
        QTest::newRow("greek and digits") << "αβγ 42" << 2;
        QTest::newRow("arabic") << "مرحبا بالعالم" << 2;
        QTest::newRow("devanagari with vowel signs") << "नमस्ते दुनिया" << 2;
        QTest::newRow("letters beyond the basic plane") << "𝑥𝑦 = 𝑧" << 2;
        QTest::newRow("emoji between words") << "a 😀 b" << 2;
        // Header lines are counted too: "Title: Area" adds 2 words to the 6 in the body, giving 8.
        QTest::newRow("header line counts") << "Title: Area\nThe area is pi r squared" << 8;
    }
    void countsWordsInEveryScript()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(numberOfWords(text), count);
    }

    void countsWordsUpToALimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("count");
        QTest::newRow("fewer words than the limit") << words(3) << 51 << 3;
        QTest::newRow("as many as the limit") << words(51) << 51 << 51;
        // The limit caps the count: 400 words with a limit of 51 gives 51.
        QTest::newRow("stops at the limit") << words(400) << 51 << 51;
    }
    void countsWordsUpToALimit()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, count);
        QCOMPARE(numberOfWords(text, limit), count);
    }

    void choosesTheFormByWordCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isFirstMessage");
        QTest::addColumn<AnswerText::Form>("form");
        // The rows fix the thresholds. Under 15 words gives bubble, 15 to 50 gives card and 51 or
        // more gives preview. A first message stays a bubble even at 200 words.
        QTest::newRow("0 words") << "" << false << AnswerText::Form::bubble;
        QTest::newRow("1 word") << words(1) << false << AnswerText::Form::bubble;
        QTest::newRow("14 words") << words(14) << false << AnswerText::Form::bubble;
        QTest::newRow("15 words") << words(15) << false << AnswerText::Form::card;
        QTest::newRow("50 words") << words(50) << false << AnswerText::Form::card;
        QTest::newRow("51 words") << words(51) << false << AnswerText::Form::preview;
        QTest::newRow("first message of 200 words") << words(200) << true << AnswerText::Form::bubble;
        // "Title: Area" adds 2 words, so 13 body words count as 15 and reach card.
        QTest::newRow("title line tips 13 into 15") << "Title: Area\n" + words(13) << false
                                                    << AnswerText::Form::card;
    }
    void choosesTheFormByWordCount()
    {
        QFETCH(QString, text);
        QFETCH(bool, isFirstMessage);
        QFETCH(AnswerText::Form, form);
        QCOMPARE(AnswerText::form(text, isFirstMessage), form);

        // The view model must reach the same form from its text and first-message flag as the free
        // function does.
        AnyResponseViewModel model;
        model.setText(text);
        model.setFirstMessage(isFirstMessage);
        QCOMPARE(static_cast<int>(model.form()), static_cast<int>(form));
    }

    void readsTheHeaderLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("body");
        // Without a header, title and subtitle are empty and the body is the text trimmed of
        // surrounding whitespace.
        QTest::newRow("no header") << "  Just the answer.\n" << "" << "" << "Just the answer.";
        QTest::newRow("title and subtitle in any case")
            << "TITLE: Area of a circle\nSubtitle: radius 2\nA = 4 pi" << "Area of a circle" << "radius 2"
            << "A = 4 pi";
        QTest::newRow("subtitle before title")
            << "Subtitle: A\nTitle: B\nBody" << "A" << "A" << "Sub\nTitle: B\nBody";
        // Without a blank after the colon, the title value is still read, but the body keeps the
        // whole text.
        QTest::newRow("no blank after the colon") << "Title:Area\nBody" << "Area" << "" << "Title:Area\nBody";
        QTest::newRow("subtitle alone is found as the title")
            << "Subtitle: radius 2\nBody" << "radius 2" << "radius 2" << "Sub\nBody";
        QTest::newRow("empty title line")
            << "Title:\nSubtitle: radius 2\nBody" << "" << "radius 2" << "Title:\n\nBody";
        // A value runs up to the bare line feed, so a "\r\n" inside stays part of the title.
        QTest::newRow("CR-LF line ends run to the bare line feed")
            << "Title: Area\r\nmore\nBody" << "Area\r\nmore" << "" << "Body";
        // A header on the last line is read with trailing spaces trimmed and is removed from the
        // body.
        QTest::newRow("title at the very end") << "Body\nTitle: End  " << "End" << "" << "Body";
    }
    void readsTheHeaderLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, body);
        AnyResponseViewModel model;
        model.setText(text);
        QCOMPARE(model.answerTitleValue(QStringLiteral("Title:")), title);
        QCOMPARE(model.answerTitleValue(QStringLiteral("Subtitle:")), subtitle);
        QCOMPARE(model.title(), title);
        QCOMPARE(model.subtitle(), subtitle);
        QCOMPARE(model.answerBodyText(), body);
    }

    // The rows fit words / 200 rounded half up, with a floor of 1. 299 gives 1.495, which is 1;
    // 300 gives 1.5, which is 2; 500 gives 2.5, which is 3; 0 and 99 are raised to 1.
    void readingTimeRoundsHalvesUpAndIsAtLeastOneMinute_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("minutes");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("99") << 99 << 1;
        QTest::newRow("100") << 100 << 1;
        QTest::newRow("299") << 299 << 1;
        QTest::newRow("300") << 300 << 2;
        QTest::newRow("500") << 500 << 3;
    }
    void readingTimeRoundsHalvesUpAndIsAtLeastOneMinute()
    {
        QFETCH(int, words);
        QFETCH(int, minutes);
        QCOMPARE(AnswerText::readingTime(words), minutes);
    }

    void previewCaptionCountsTheRawText()
    {
        AnyResponseViewModel model;
        model.setText(words(51));
        // The caption shows the word count of the whole raw text, here 51.
        QCOMPARE(model.previewCaption(), QStringLiteral("Preview. Tap to read full text (51 words)."));
    }

    void copyPutsTheBodyAndShareHandsOverTheRawText()
    {
        const QString text = QStringLiteral("Title: Area\nSubtitle: circle\n") + words(20);
        AnyResponseViewModel model;
        model.setText(text);

        // Copy puts only the body on the clipboard, with both header lines stripped, and records
        // one "impact" haptic.
        model.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), words(20));
        QCOMPARE(m_records->read("haptics.jsonl").size(), 1);
        QCOMPARE(m_records->read("haptics.jsonl").at(0).value("type").toString(), QStringLiteral("impact"));

        QSignalSpy shareSheet(&model, &AnyResponseViewModel::showShareSheetChanged);
        // Share raises the share-sheet flag with one change signal and a "selection" haptic. It
        // leaves the detailed essay closed, and the events follow the calls' order.
        model.share();
        QVERIFY(model.showShareSheet());
        QCOMPARE(shareSheet.size(), 1);
        QCOMPARE(m_records->read("haptics.jsonl").at(1).value("type").toString(), QStringLiteral("selection"));
        QVERIFY(!model.showDetailedEssay());
        QCOMPARE(eventNames(*m_records), (QStringList{"response_copied", "response_shared"}));
    }

    void readMoreLogsButTheCaptionDoesNot()
    {
        AnyResponseViewModel model;
        model.setText(words(60));
        // Opening from the caption shows the detailed essay but logs no event; readMore logs
        // "read_more_button_clicked". Two haptics are recorded across the two openings.
        model.openFromCaption();
        QVERIFY(model.showDetailedEssay());
        QVERIFY(eventNames(*m_records).isEmpty());

        // The flag is cleared first so that readMore's own effect can be seen.
        model.setShowDetailedEssay(false);
        model.readMore();
        QVERIFY(model.showDetailedEssay());
        QCOMPARE(eventNames(*m_records), QStringList{"read_more_button_clicked"});
        QCOMPARE(m_records->read("haptics.jsonl").size(), 2);
    }

    void detailedScreenCountsAndCopiesTheBody_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("wordsText");
        QTest::addColumn<QString>("readingTimeText");
        QTest::newRow("empty") << "" << "0 words" << "1 min read";
        QTest::newRow("300 words") << words(300) << "300 words" << "2 min read";
        // The count is shown without a thousands separator, and 1234 / 200 = 6.17 rounds to 6
        // minutes.
        QTest::newRow("no group separator") << words(1234) << "1234 words" << "6 min read";
    }
    void detailedScreenCountsAndCopiesTheBody()
    {
        QFETCH(QString, body);
        QFETCH(QString, wordsText);
        QFETCH(QString, readingTimeText);
        DetailedResponseViewModel model;
        model.setTitle(QStringLiteral("Area"));
        model.setSubtitle(QStringLiteral("the area of a CIRCLE"));
        model.setTextBody(body);
        // The shown subtitle capitalizes each word of the stored one.
        QCOMPARE(model.shownSubtitle(), QStringLiteral("The Area Of A Circle"));
        // The info row's texts, as it shows them.
        QCOMPARE(Texts().wordCountText(model.wordCount()), wordsText);
        QCOMPARE(Texts().readingTimeText(model.readingTime()), readingTimeText);

        model.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), body);
        model.share();
        QVERIFY(model.isShowingShareSheet());
        QCOMPARE(eventNames(*m_records), (QStringList{"response_copied", "response_shared"}));
        const QList<QJsonObject> haptics = m_records->read("haptics.jsonl");
        QCOMPARE(haptics.size(), 2);
        // Unlike AnyResponseViewModel, where share records a "selection" haptic, the detailed
        // screen's share records "impact".
        QCOMPARE(haptics.at(1).value("type").toString(), QStringLiteral("impact"));
    }
};

QTEST_MAIN(TestAnswerViews)

} // namespace tst_AnswerViews

#include "tst_AnswerViews.moc"
