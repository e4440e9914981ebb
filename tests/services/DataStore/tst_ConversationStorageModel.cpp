/*
 * Tests how ConversationStorageModel maps each PromptType to a stored 16-bit kind and back, and
 * how it turns a ConversationEntity row into a model. The stored kinds follow an order of their
 * own rather than PromptType's, so both directions are checked for every case. A row missing a
 * piece or holding an unknown kind gives no model and exactly one non-fatal crash-reporter record,
 * caught through HostedServiceRecords.
 */
#include "services/DataStore/ConversationStorageModel.h"
#include "support/HostedServiceRecords.h"

#include <QTest>

namespace tst_ConversationStorageModel {

using StoredType = ConversationStorageModel::PromptType;

// Every piece is present, and kind 5 maps back to maths. Each row of the incomplete-row table
// clears or spoils one piece of it.
ConversationEntity completeEntity()
{
    return ConversationEntity{QStringLiteral("c1"), QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC),
                              QStringLiteral("Quadratic equations"), qint16(5)};
}

class TestConversationStorageModel : public QObject
{
    Q_OBJECT
private slots:
    void storedKindsFollowTheirOwnOrder_data()
    {
        QTest::addColumn<PromptType>("type");
        QTest::addColumn<qint16>("stored");

        // The stored value of each case, indexed by the type's integer value. For example, the
        // type at 3 is stored as 11, and the next test maps raw 11 back to scan, so that case is
        // scan.
        const qint16 expected[] = {0, 1, 2, 11, 4, 5, 6, 8, 9, 10, 7, 3};
        for (const PromptType type : PromptType::allCases())
            QTest::newRow(qPrintable(type.rawValue())) << type << expected[type];
    }

    void storedKindsFollowTheirOwnOrder()
    {
        QFETCH(PromptType, type);
        QFETCH(qint16, stored);

        // Checks both directions: the case to its stored value, and that value back to the case.
        QCOMPARE(storedType(type).rawValue(), stored);
        QCOMPARE(StoredType::fromRawValue(stored)->promptType(), type);
    }

    void storedRawValuesMapBackByName()
    {
        const PromptType expected[] = {PromptType::essay, PromptType::rewrite, PromptType::summary,
                                       PromptType::other, PromptType::text, PromptType::maths,
                                       PromptType::quizzes, PromptType::tutor, PromptType::biology,
                                       PromptType::physics, PromptType::chemistry, PromptType::scan};
        // Every raw value from 0 to 11 must map back to a case; the array is in raw order.
        for (qint16 raw = 0; raw <= 11; ++raw)
            QCOMPARE(StoredType::fromRawValue(raw)->promptType(), expected[raw]);
    }

    void roundTripsThroughTheEntity()
    {
        HostedServiceRecords records;
        for (const PromptType type : PromptType::allCases()) {
            // Each case gets its own id and title, so the round trip is checked with distinct
            // values for every kind.
            const ConversationStorageModel model{QStringLiteral("id-") + type.rawValue(),
                                                 QDateTime::currentDateTimeUtc(), type.title(), storedType(type)};
            const ConversationEntity entity = model.toEntity();
            QCOMPARE(entity.type, std::optional(storedType(type).rawValue()));
            QCOMPARE(ConversationStorageModel::fromEntity(entity), std::optional(model));
        }
        // A sound round trip reports nothing.
        QVERIFY(records.crashReporter().isEmpty());
    }

    void incompleteRowsGiveNoRecordAndOneReport_data()
    {
        QTest::addColumn<ConversationEntity>("entity");

        ConversationEntity entity = completeEntity();
        entity.id.reset();
        QTest::newRow("no id") << entity;
        entity = completeEntity();
        entity.date.reset();
        QTest::newRow("no date") << entity;
        entity = completeEntity();
        entity.title.reset();
        QTest::newRow("no title") << entity;
        entity = completeEntity();
        entity.type.reset();
        QTest::newRow("no type") << entity;
        // 12 is one past the last known kind. -1 and the two 16-bit extremes check that no value
        // wraps into range.
        for (const qint16 type : {qint16(12), qint16(-1), qint16(32767), qint16(-32768)}) {
            entity = completeEntity();
            entity.type = type;
            QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << entity;
        }
        // An entity with nothing set must also fail with a single report.
        QTest::newRow("nothing at all") << ConversationEntity{};
    }

    void incompleteRowsGiveNoRecordAndOneReport()
    {
        QFETCH(ConversationEntity, entity);
        HostedServiceRecords records;

        QCOMPARE(ConversationStorageModel::fromEntity(entity), std::nullopt);

        // The first failing check ends the conversion: one non-fatal report, without a message.
        const QList<QJsonObject> reports = records.crashReporter();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].value("type").toString(), "error");
        QCOMPARE(reports[0].value("domain").toString(), "Non-fatal");
        const QJsonObject userInfo = reports[0].value("userInfo").toObject();
        QVERIFY(!userInfo.contains("Message"));
        // The report names the converting source file.
        QCOMPARE(userInfo.value("File").toString(), "ConversationStorageModel.cpp");
    }

    void eachMissingPieceIsReportedFromItsOwnCheck()
    {
        // Rows missing different pieces are told apart by the reporting line.
        QSet<int> lines;
        // A fresh HostedServiceRecords on each pass, so the first record is always this pass's
        // own.
        for (int piece = 0; piece < 4; ++piece) {
            HostedServiceRecords records;
            ConversationEntity entity = completeEntity();
            switch (piece) {
            case 0: entity.id.reset(); break;
            case 1: entity.date.reset(); break;
            case 2: entity.title.reset(); break;
            default: entity.type = 12; break;
            }
            ConversationStorageModel::fromEntity(entity);
            // value(0) gives an empty object when no report was made, and its line then reads as
            // 0.
            lines.insert(records.crashReporter().value(0).value("userInfo").toObject().value("Line").toInt());
        }
        // Four distinct lines mean four separate checks; a shared check would put two pieces on
        // one line.
        QCOMPARE(lines.size(), 4);
    }
};

QTEST_MAIN(TestConversationStorageModel)

} // namespace tst_ConversationStorageModel

#include "tst_ConversationStorageModel.moc"
