#include "common/AppInfo.h"

#include <QtTest>

class TestAppInfo : public QObject
{
    Q_OBJECT
private slots:
    void shortVersionIsTheAppVersionWhenThereIsOne()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral(VARLO_SHORT_VERSION));
        QCOMPARE(AppInfo::shortVersion(), std::optional<QString>(QStringLiteral("2.1")));
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(AppInfo::shortVersion(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAppInfo)
#include "tst_AppInfo.moc"
