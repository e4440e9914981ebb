#include "common/ColorResource.h"
#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/RatioScreens.h"
#include "support/RatioTwoRun.h"
#include "support/SampleAnswers.h"
#include "support/SaveDialogSteps.h"
#include "support/UserInput.h"
#include "views/Root/RootNavigation.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// An answer saved to a file from its share sheet, as the student does it:
// Qt's own save dialog (this desktop offers none of its own) in the real
// window, then the file on disk, the sheet's records and what shows after.
namespace tst_SaveToFile {

class TestSaveToFile : public QObject
{
    Q_OBJECT

public:
    // Before the application object: the screens are chosen when it is made.
    static void initMain() { ratioScreens = RatioScreens::install(); }

private:
    static inline bool ratioScreens = false;

    // The student's home for one test, with a documents folder.
    struct Home
    {
        QTemporaryDir folder;
        QByteArray previous = qgetenv("HOME");
        Home()
        {
            qputenv("HOME", folder.path().toUtf8());
            QDir(folder.path()).mkpath(QStringLiteral("Documents/Maths"));
        }
        ~Home() { qputenv("HOME", previous); }
        QString documents(const QString &name = QString()) const
        {
            return QDir(folder.filePath(QStringLiteral("Documents"))).filePath(name);
        }
    };

    static QString readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QStringList saveOutcomes(const AppHarness &app)
    {
        QStringList outcomes;
        for (const QJsonObject &record : app.records().read(QStringLiteral("share_sheet.jsonl"))) {
            if (record.value(QStringLiteral("action")).toString() == QStringLiteral("save"))
                outcomes << record.value(QStringLiteral("outcome")).toString();
        }
        return outcomes;
    }

    // The outcomes of the failed saves recorded for the crash reporter.
    static QStringList reportedSaveFailures(const AppHarness &app)
    {
        QStringList outcomes;
        for (const QJsonObject &record : app.records().crashReporter()) {
            const QJsonObject userInfo = record.value(QStringLiteral("userInfo")).toObject();
            if (record.value(QStringLiteral("type")).toString() == QStringLiteral("error") && userInfo.contains(QStringLiteral("Outcome")))
                outcomes << userInfo.value(QStringLiteral("Outcome")).toString();
        }
        return outcomes;
    }

    static QList<QQuickItem *> shareSheets(const AppHarness &app)
    {
        return ItemTree::all(app.window()->contentItem(), [](QQuickItem *item) {
            return QString::fromLatin1(item->metaObject()->className()).startsWith("ActivityViewController_QMLTYPE_");
        });
    }

    static int shareSheetsBuilt(const AppHarness &app) { return int(shareSheets(app).size()); }

    // The sheet's save dialog, or one of its questions, while it is made.
    static QObject *sheetDialog(const AppHarness &app, const QString &objectName)
    {
        const QList<QQuickItem *> sheets = shareSheets(app);
        return sheets.isEmpty() ? nullptr : sheets.constFirst()->findChild<QObject *>(objectName);
    }

    // A tutor chat answered with a card and titled "Circles".
    static bool answeredChat(AppHarness &app, const QString &theme, qreal ratio)
    {
        return app.launchToTabs(theme, ratio) && answeredTutorChat(app);
    }

    // A button of the dialog's footer by its text.
    static QQuickItem *dialogButton(QObject *drawn, const QString &text)
    {
        return ItemTree::first(drawn->property("footer").value<QQuickItem *>(), [&](QQuickItem *item) {
            return item->inherits("QQuickAbstractButton") && item->isVisible() && item->property("text").toString() == text;
        });
    }

    // Selects all the name field holds and types this over it.
    static void typeName(AppHarness &app, const QString &name)
    {
        QTest::keyClick(app.window(), Qt::Key_A, Qt::ControlModifier);
        UserInput::type(app.window(), name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ratioScreens);
        QStandardPaths::setTestModeEnabled(true);
    }
    // Fitting Qt's dialog to the app must not make Qt complain.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".+"))); }

    // The dialog opens in the documents folder on the chat's title with the
    // name focused, drawn whole in the narrow window in the app's scheme;
    // typing a name and Return write the answer there and close the sheet.
    void savingWritesTheAnswerWhereTheStudentChose_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : RatioScreens::ratios()) {
            for (const char *theme : {"dark", "light"})
                QTest::addRow("%s@%gx", theme, ratio) << QString::fromLatin1(theme) << ratio;
        }
    }
    void savingWritesTheAnswerWhereTheStudentChose()
    {
        QFETCH(QString, theme);
        QFETCH(qreal, ratio);
        Home home;
        QFile notes(home.documents(QStringLiteral("Notes from the lesson on the area of shapes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("Notes") > 0);
        notes.close();
        AppHarness app;
        QVERIFY(answeredChat(app, theme, ratio));
        QObject *drawn = openSaveDialog(app);
        QVERIFY(drawn);
        QObject *dialog = sheetDialog(app, QStringLiteral("saveDialog"));
        QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(home.documents()));

        QQuickItem *field = saveDialogNameField(app);
        QVERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Circles.txt"));
        QCOMPARE(field->property("selectedText").toString(), QStringLiteral("Circles"));
        QVERIFY(dialogButton(drawn, QStringLiteral("Save")));
        QVERIFY(dialogButton(drawn, QStringLiteral("Save"))->isEnabled());

        const ColorScheme scheme = theme == QStringLiteral("dark") ? ColorScheme::dark : ColorScheme::light;
        QObject *palette = drawn->property("palette").value<QObject *>();
        QCOMPARE(palette->property("window").value<QColor>(), ColorResource::Bg::Elevated::primary().color(scheme));
        QCOMPARE(palette->property("text").value<QColor>(), ColorResource::Label::primary().color(scheme));
        // Its parts too: those made before the scheme was given keep Qt's own
        // palette unless each is given it (a white list and name field in dark).
        const auto hasPalette = [](QQuickItem *item) { return item->property("palette").isValid(); };
        const QList<QQuickItem *> parts = ItemTree::all(drawn->property("contentItem").value<QQuickItem *>(), hasPalette)
                                          + ItemTree::all(drawn->property("footer").value<QQuickItem *>(), hasPalette);
        QVERIFY(parts.size() > 10);
        for (QQuickItem *part : parts) {
            const QObject *partPalette = part->property("palette").value<QObject *>();
            QVERIFY2(partPalette->property("base").value<QColor>() == ColorResource::Bg::Elevated::secondary().color(scheme)
                         && partPalette->property("text").value<QColor>() == ColorResource::Label::primary().color(scheme),
                     part->metaObject()->className());
        }

        // Each row's size and date stand apart inside the row, and the filter shows whole.
        const QList<QQuickItem *> rows = ItemTree::all(app.window()->contentItem(), [](QQuickItem *item) {
            return item->objectName().startsWith(QStringLiteral("fileDialogDelegate")) && item->isVisible();
        });
        QCOMPARE(rows.size(), 2);
        for (QQuickItem *row : rows) {
            const QList<QQuickItem *> labels = ItemTree::all(row, [](QQuickItem *item) {
                return item->inherits("QQuickLabel") && !item->property("text").toString().isEmpty();
            });
            QVERIFY(labels.size() == 2 || labels.size() == 3);
            const QRectF size = ItemTree::sceneRect(labels.at(labels.size() - 2));
            const QRectF date = ItemTree::sceneRect(labels.last());
            const QRectF shown = ItemTree::sceneRect(row);
            QVERIFY2(size.right() <= date.left() && date.right() <= shown.right(),
                     qPrintable(labels.last()->property("text").toString()));
        }
        QQuickItem *filter = ItemTree::first(drawn->property("footer").value<QQuickItem *>(),
                                             [](QQuickItem *item) { return item->inherits("QQuickComboBox"); });
        QQuickItem *filterText = filter->property("contentItem").value<QQuickItem *>();
        const QFontMetricsF metrics(filterText->property("font").value<QFont>());
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Text files (*.txt)"))
                <= filterText->width() - filterText->property("leftPadding").toReal() - filterText->property("rightPadding").toReal());
        const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
        QVERIFY(app.snapshot(QStringLiteral("save-dialog-%1").arg(theme) + suffix));

        // The typed name replaces the title; Return saves.
        UserInput::type(app.window(), QStringLiteral("Circles answer"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("Circles answer.txt"));
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_COMPARE(readFile(home.documents(QStringLiteral("Circles answer.txt"))), SampleAnswers::plainCard);
        QCOMPARE(saveOutcomes(app), QStringList{QStringLiteral("saved")});
        QTRY_COMPARE(shareSheetsBuilt(app), 0);
        QVERIFY(reportedSaveFailures(app).isEmpty());
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-type"))));
        QCOMPARE(app.navigation()->selectedTab(), Tab::type);
    }

    // A name that is taken asks before replacing: kept, the dialog comes back
    // on the same name; replaced, the old text gives way whole.
    void aTakenNameAsksBeforeReplacing()
    {
        Home home;
        QFile old(home.documents(QStringLiteral("Circles.txt")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("Old notes") > 0);
        old.close();
        AppHarness app;
        QVERIFY(answeredChat(app, QStringLiteral("dark"), 1));
        QObject *drawn = openSaveDialog(app);
        QVERIFY(drawn);
        QVERIFY(UserInput::tap(app.window(), dialogButton(drawn, QStringLiteral("Save"))));
        QObject *question = nullptr;
        QTRY_VERIFY((question = sheetDialog(app, QStringLiteral("replaceFileDialog")))
                    && question->property("opened").toBool());
        QCOMPARE(readFile(old.fileName()), QStringLiteral("Old notes"));
        QVERIFY(saveOutcomes(app).isEmpty());
        QVERIFY(UserInput::tap(app.window(), question->findChild<QQuickItem *>(QStringLiteral("dialogCancel"))));

        drawn = shownSaveDialog(app);
        QVERIFY(drawn);
        QVERIFY(saveDialogNameField(app)->hasActiveFocus());
        QCOMPARE(saveDialogNameField(app)->property("text").toString(), QStringLiteral("Circles.txt"));
        QCOMPARE(readFile(old.fileName()), QStringLiteral("Old notes"));
        QVERIFY(UserInput::tap(app.window(), dialogButton(drawn, QStringLiteral("Save"))));
        QTRY_VERIFY((question = sheetDialog(app, QStringLiteral("replaceFileDialog")))
                    && question->property("opened").toBool());
        QVERIFY(UserInput::tap(app.window(), question->findChild<QQuickItem *>(QStringLiteral("dialogAction"))));
        QTRY_COMPARE(readFile(old.fileName()), SampleAnswers::plainCard);
        QCOMPARE(saveOutcomes(app), QStringList{QStringLiteral("saved")});
        QTRY_COMPARE(shareSheetsBuilt(app), 0);
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))));
        QCOMPARE(app.navigation()->selectedTab(), Tab::history);
    }

    // A save that cannot be written tells the student and is recorded; the
    // sheet stays for another try. Cancelling the dialog closes the sheet and
    // writes nothing.
    void aFailedSaveSaysSoAndKeepsTheSheet()
    {
        Home home;
        AppHarness app;
        QVERIFY(answeredChat(app, QStringLiteral("light"), 1));
        QVERIFY(openSaveDialog(app));
        QVERIFY(saveDialogNameField(app)->hasActiveFocus());
        typeName(app, QStringLiteral("No such folder/answer"));
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_COMPARE(saveOutcomes(app), QStringList{QStringLiteral("failed")});
        QQuickItem *alert = nullptr;
        QTRY_VERIFY((alert = ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("alertTitle"))));
        QCOMPARE(alert->property("text").toString(), QStringLiteral("The file could not be saved."));
        QCOMPARE(reportedSaveFailures(app), QStringList{QStringLiteral("failed")});
        QCOMPARE(shareSheetsBuilt(app), 1);
        QVERIFY(QDir(home.documents()).entryList(QDir::Files).isEmpty());

        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("alertButton"))));
        QTRY_VERIFY(!ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("alertTitle")));
        QVERIFY(UserInput::waitForStill(app.window()));
        QVERIFY(UserInput::tap(app.window(), ItemTree::shownNamed(app.window()->contentItem(), QStringLiteral("saveAction"))));
        QObject *drawn = shownSaveDialog(app);
        QVERIFY(drawn);
        QVERIFY(UserInput::tap(app.window(), dialogButton(drawn, QStringLiteral("Cancel"))));
        QTRY_COMPARE(shareSheetsBuilt(app), 0);
        QCOMPARE(saveOutcomes(app), QStringList{QStringLiteral("failed")});
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-settings"))));
        QCOMPARE(app.navigation()->selectedTab(), Tab::settings);
    }

    void atRatio2()
    {
        const std::optional<QByteArray> failure = RatioTwoRun::failure({"savingWritesTheAnswerWhereTheStudentChose"});
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }
};

QTEST_MAIN(TestSaveToFile)

} // namespace tst_SaveToFile

#include "tst_SaveToFile.moc"
