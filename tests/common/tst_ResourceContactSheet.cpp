#include "support/ResourceContactSheet.h"

#include "common/ResourceBundle.h"

#include <QDir>
#include <QTest>

namespace tst_ResourceContactSheet {

// Draws the whole catalogue as the contact-sheet tool does and checks that
// every resource resolved and left a mark, in both schemes.
class TestResourceContactSheet : public QObject
{
    Q_OBJECT
private slots:
    void everyResourceDrawsInBothSchemes()
    {
        // Artwork the SVG reader only partly understands draws wrongly.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".+")));
        const ResourceContactSheet sheet = ResourceContactSheet::render(ResourceBundle::app());
        QCOMPARE(sheet.colorCount, 36);
        QCOMPARE(sheet.imageCount, 70);
        QVERIFY2(sheet.failures.isEmpty(), qPrintable(sheet.failures.join(QLatin1Char('\n'))));
        QVERIFY(!sheet.image.isNull());

        QDir().mkpath(QStringLiteral(VARLO_TEST_OUTPUT_DIR));
        QVERIFY(sheet.image.save(QStringLiteral(VARLO_TEST_OUTPUT_DIR "/resource-contact-sheet.png")));
    }
};

QTEST_MAIN(TestResourceContactSheet)

} // namespace tst_ResourceContactSheet

#include "tst_ResourceContactSheet.moc"
