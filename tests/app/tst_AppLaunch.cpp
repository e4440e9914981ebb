#include "app/AppLaunch.h"
#include "support/HostedServiceRecords.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

namespace {

QList<QQuickItem *> textsUnder(QQuickItem *item)
{
    QList<QQuickItem *> texts;
    for (QQuickItem *child : item->childItems()) {
        if (child->inherits("QQuickText"))
            texts.append(child);
        texts.append(textsUnder(child));
    }
    return texts;
}

} // namespace

// The app's own launch, as main() runs it: the font and icon are installed
// after the window exists, yet before any screen with text is made.
class TestAppLaunch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void screensUseTheUiFontAndTheLaunchReportsItsSize()
    {
        HostedServiceRecords records;
        AppLaunch launch;
        QVERIFY(launch.start());
        QQuickWindow *window = launch.window();
        QVERIFY(window);
        auto *layers = window->findChild<QQuickItem *>(QStringLiteral("rootLayers"));
        QVERIFY(layers);
        QTRY_VERIFY_WITH_TIMEOUT(!textsUnder(layers).isEmpty(), 10000);
        for (QQuickItem *text : textsUnder(layers)) {
            const QFont font = text->property("font").value<QFont>();
            QCOMPARE(font.family(), QStringLiteral("Inter"));
        }
        QVERIFY(!QGuiApplication::windowIcon().isNull());

        // Reported while launching, before that font was installed: the
        // size body text is drawn at all the same.
        QString bodyFontSize;
        for (const QJsonObject &record : records.firebaseAnalytics()) {
            if (record.value("name").toString() == QLatin1String("body_font_size"))
                bodyFontSize = record.value("value").toString();
        }
        QCOMPARE(bodyFontSize, QString::number(QGuiApplication::font().pixelSize()));
        QCOMPARE(bodyFontSize, QStringLiteral("17"));
    }
};

QTEST_MAIN(TestAppLaunch)
#include "tst_AppLaunch.moc"
