/*
 * Checks how ErrorNotification's HTML is turned into text, by loading each result into a
 * QTextDocument and inspecting the plain text and fragments. A notice renders as its prefix in the
 * caller's colour at weight 500, a single blank, then the suffix at weight 400 in the secondary
 * label colour of the given scheme. NotificationText serves views by raw value and must give an
 * empty result for any value that is not a known notice. Texts passed to attributedMessage are
 * expected back as literal characters, never as markup.
 */
#include "common/ColorResource.h"
#include "common/chat/ErrorNotification.h"
#include "views/Chat/NotificationText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

namespace tst_NotificationText {

class TestNotificationText : public QObject
{
    Q_OBJECT

private slots:
    void prefixInTheCallersColourThenABlankThenTheSuffix_data()
    {
        QTest::addColumn<int>("rawValue");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("offline") << 0 << "You seem to be offline." << "Go back online to submit and process requests.";
        // Raw values 0 and 2 are the two known notices; 1 is not assigned (see the next test).
        QTest::newRow("other") << 2 << "There has been an issue processing your request." << "Please try again later.";
    }
    void prefixInTheCallersColourThenABlankThenTheSuffix()
    {
        QFETCH(int, rawValue);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        const QColor sunset("#ff5a3c");
        QTextDocument document;
        document.setHtml(ErrorNotification::fromRawValue(qint16(rawValue))->attributedMessage(sunset, ColorScheme::dark));
        QCOMPARE(document.toPlainText(), prefix + " " + suffix);

        QList<QTextFragment> fragments;
        for (auto it = document.firstBlock().begin(); !it.atEnd(); ++it)
            fragments << it.fragment();
        // Exactly three fragments: the separating blank forms its own fragment because its format
        // differs from both sides.
        QCOMPARE(fragments.size(), 3);
        QCOMPARE(fragments.at(0).text(), prefix);
        QCOMPARE(fragments.at(0).charFormat().foreground().color(), sunset);
        QCOMPARE(fragments.at(0).charFormat().fontWeight(), 500);
        QCOMPARE(fragments.at(1).text(), QStringLiteral(" "));
        QCOMPARE(fragments.at(2).text(), suffix);
        QCOMPARE(fragments.at(2).charFormat().fontWeight(), 400);
        // With ColorScheme::dark, the suffix takes the dark variant of the secondary label colour,
        // not the caller's colour.
        QCOMPARE(fragments.at(2).charFormat().foreground().color(),
                 ColorResource::Label::secondary().color(ColorScheme::dark));
    }

    // What a view can ask for: a known notice, or nothing at all.
    void viewsAskByRawValueOnly_data()
    {
        QTest::addColumn<int>("rawValue");
        QTest::addColumn<QString>("plainText");
        QTest::newRow("offline") << 0 << "You seem to be offline. Go back online to submit and process requests.";
        // Unassigned, negative and out-of-range values all expect empty text.
        QTest::newRow("unassigned") << 1 << "";
        QTest::newRow("negative") << -1 << "";
        // 65536 does not fit in 16 bits, where narrowing to qint16 would give 0, the offline
        // value. An empty result means the value is not simply cast down before the lookup.
        QTest::newRow("beyond 16 bits") << 65536 << "";
    }
    void viewsAskByRawValueOnly()
    {
        QFETCH(int, rawValue);
        QFETCH(QString, plainText);
        QTextDocument document;
        document.setHtml(NotificationText().attributedNotice(rawValue, QColor(Qt::red), false));
        QCOMPARE(document.toPlainText(), plainText);
    }

    void translatedTextsAreNeverMarkup()
    {
        QTextDocument document;
        document.setHtml(ErrorNotification::attributedMessage("<b>Offline</b> & more", "x", QColor(Qt::red), QColor(Qt::gray)));
        // Tags and the ampersand come back as literal characters, so the texts are escaped before
        // they are placed into the HTML.
        QCOMPARE(document.toPlainText(), QStringLiteral("<b>Offline</b> & more x"));
    }
};

QTEST_MAIN(TestNotificationText)

} // namespace tst_NotificationText

#include "tst_NotificationText.moc"
