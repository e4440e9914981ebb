/*
 * Checks that AppInfo::shortVersion returns the application version when one is set and nullopt
 * once it is empty, leaving the version empty afterwards.
 */
#include "common/AppInfo.h"

#include <QTest>

namespace tst_AppInfo {

class TestAppInfo : public QObject
{
    Q_OBJECT
private slots:
    void shortVersionIsTheAppVersionWhenThereIsOne()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("3.14"));
        QCOMPARE(AppInfo::shortVersion(), std::optional<QString>(QStringLiteral("3.14")));
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(AppInfo::shortVersion(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAppInfo)

} // namespace tst_AppInfo

#include "tst_AppInfo.moc"
