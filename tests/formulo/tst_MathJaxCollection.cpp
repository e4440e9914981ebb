#include "formulo/MathJax.h"
#include "formulo/Renderer.h"

#include <QTest>

namespace tst_MathJaxCollection {

using namespace Formulo;

struct OpaqueJSContext; // the engine's context, as its collections take it

const char *const synchronousCollection = "JSSynchronousGarbageCollectForDebugging";

QStringList askedFor;
int collections = 0;

void recordCollection(const OpaqueJSContext *context)
{
    if (context)
        ++collections;
}

// The converter collects the garbage its script leaves with the engine's
// synchronous collection, a symbol its library exports without declaring it,
// which an update of the library may drop: the converter is then made all the
// same, with the public collection.
class TestMathJaxCollection : public QObject
{
    Q_OBJECT
private slots:
    void makesTheConverterWithOrWithoutTheSynchronousCollection_data()
    {
        QTest::addColumn<bool>("exported");
        QTest::newRow("exported") << true;
        QTest::newRow("dropped by an update") << false;
    }

    void makesTheConverterWithOrWithoutTheSynchronousCollection()
    {
        QFETCH(bool, exported);
        askedFor.clear();
        collections = 0;
        MathJax mathJax([exported](const char *name) -> void * {
            askedFor << QString::fromLatin1(name);
            return exported ? reinterpret_cast<void *>(&recordCollection) : nullptr;
        });
        QCOMPARE(askedFor, QStringList{synchronousCollection});
        QCOMPARE(collections, exported ? 1 : 0);

        const MathJax::Conversion conversion =
            mathJax.tex2svg("\\frac{1}{2}", conversionOptions(ComponentType::inlineEquation), DocumentOptions(),
                            makeTeXOptions(false, ErrorMode::original), SVGOutputOptions());
        QVERIFY2(conversion.svg.startsWith("<svg"), qPrintable(conversion.svg.left(80)));
        QCOMPARE(conversion.errorText, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestMathJaxCollection)

} // namespace tst_MathJaxCollection

#include "tst_MathJaxCollection.moc"
