#include "app/UiFont.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

class TestAppWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensPhoneSizedWindowFromModule()
    {
        QQmlApplicationEngine engine;
        engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Varlo/app/AppWindow.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(390, 844));
    }

    void installsTheUiFontFamily()
    {
        QCOMPARE(UiFont::install(), QStringLiteral("Inter"));
        QCOMPARE(QGuiApplication::font().family(), QStringLiteral("Inter"));
    }
};

QTEST_MAIN(TestAppWindow)
#include "tst_AppWindow.moc"
