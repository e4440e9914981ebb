/*
 * Checks that each CategoryModel case gives its raw value, title, icon and tint names, that the
 * named resources exist, that it hashes like its raw value, and that it has a two-color gradient.
 * A second test checks that allCases lists the eight cases in the order the rows use.
 */
#include "common/chat/CategoryModel.h"

#include <QTest>

namespace tst_CategoryModel {

class TestCategoryModel : public QObject
{
    Q_OBJECT
private slots:
    void everyTileHasItsTitleAndArtwork_data()
    {
        // Using CategoryModel as a column type needs it registered with Qt's meta-type system.
        QTest::addColumn<CategoryModel>("category");
        QTest::addColumn<QString>("rawValue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("gradient");

        QTest::newRow("maths") << CategoryModel(CategoryModel::maths) << "maths" << "Solve some Math"
                               << "Category/Math" << "Tint/Mango" << "Mango";
        // Unlike the other rows, text takes a label color rather than a tint.
        QTest::newRow("text") << CategoryModel(CategoryModel::text) << "text" << "Scan some text" << "Category/Scan"
                              << "label/primary" << "Mono";
        QTest::newRow("rewrite") << CategoryModel(CategoryModel::rewrite) << "rewrite" << "Compose or rewrite"
                                 << "Category/Text" << "Tint/Sky" << "Sky";
        // Essay and tutor both expect the Aurora gradient, so gradient names are not unique to one
        // case.
        QTest::newRow("essay") << CategoryModel(CategoryModel::essay) << "essay" << "Write an Essay"
                               << "Category/Essay" << "Tint/Nebula" << "Aurora";
        QTest::newRow("summary") << CategoryModel(CategoryModel::summary) << "summary" << "Generate a summary"
                                 << "Category/Summary" << "Tint/Sunset" << "Sunset";
        QTest::newRow("other") << CategoryModel(CategoryModel::other) << "other" << "Ask anything…"
                               << "Category/AskAnything" << "Tint/Mint" << "Mint";
        QTest::newRow("quizzes") << CategoryModel(CategoryModel::quizzes) << "quizzes"
                                 << "Quizzes, Biology, Chemistry or Physics" << "Category/Quizzes" << "Tint/Atlantis"
                                 << "Atlantis";
        QTest::newRow("tutor") << CategoryModel(CategoryModel::tutor) << "tutor" << "Chat with varlo AI Tutor…"
                               << "Category/Tutor" << "Tint/Aurora" << "Aurora";
    }

    void everyTileHasItsTitleAndArtwork()
    {
        QFETCH(CategoryModel, category);
        QFETCH(QString, rawValue);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(QString, color);
        QFETCH(QString, gradient);

        QCOMPARE(category.rawValue(), rawValue);
        // Equal hashes under the same seed, here 3, tie a category's hash to its raw value alone.
        QCOMPARE(qHash(category, 3), qHash(rawValue, 3));
        QCOMPARE(category.title(), title);
        QCOMPARE(category.icon().name, icon);
        QVERIFY(category.icon().exists());
        QCOMPARE(category.color().name, color);
        // The color name must also resolve in the bundle it points to, not only match the expected
        // name.
        QVERIFY(category.color().bundle->color(color));
        const QList<ColorResource> colors = category.gradientColors();
        QCOMPARE(colors.size(), 2);
        // Gradient stops are named Gradients/<name>/Start and Gradients/<name>/End, in that order.
        QCOMPARE(colors[0].name, "Gradients/" + gradient + "/Start");
        QCOMPARE(colors[1].name, "Gradients/" + gradient + "/End");
    }

    void allCasesInDeclarationOrder()
    {
        QStringList rawValues;
        for (const CategoryModel category : CategoryModel::allCases())
            rawValues << category.rawValue();
        // The expected order matches the data rows, so a new or moved case fails here.
        QCOMPARE(rawValues, QStringList({"maths", "text", "rewrite", "essay", "summary", "other", "quizzes", "tutor"}));
    }
};

QTEST_MAIN(TestCategoryModel)

} // namespace tst_CategoryModel

#include "tst_CategoryModel.moc"
