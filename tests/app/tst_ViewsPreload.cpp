#include "app/ViewsPreload.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace tst_ViewsPreload {

QUrl view(const QString &path)
{
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Varlo/") + path);
}

// Screens loaded ahead: ready once each has loaded or failed to, so the tabs
// that wait on it are made either way, and made then without loading.
class TestViewsPreload : public QObject
{
    Q_OBJECT
private slots:
    void readyOnceEachHasLoadedOrFailed()
    {
        QQmlEngine engine;
        QObject owner;
        auto *preload = new ViewsPreload(
                engine, {view(QStringLiteral("views/Settings/SettingsView.qml")), view(QStringLiteral("views/NoSuchView.qml"))},
                &owner);
        QVERIFY(!preload->ready());
        QSignalSpy readied(preload, &ViewsPreload::readyChanged);
        QTRY_VERIFY(preload->ready());
        QCOMPARE(readied.count(), 1);

        const QQmlComponent settings(&engine, view(QStringLiteral("views/Settings/SettingsView.qml")),
                                     QQmlComponent::Asynchronous);
        QCOMPARE(settings.status(), QQmlComponent::Ready);
    }
};

QTEST_MAIN(TestViewsPreload)

} // namespace tst_ViewsPreload

#include "tst_ViewsPreload.moc"
