#include "formulo/Cache.h"
#include "formulo/Renderer.h"

#include <QtTest>

#include <limits>

using namespace Formulo;

namespace {

SVG sampleSVG(const QString &errorText = {})
{
    const QString markup = QStringLiteral(
        R"(<svg style="vertical-align: -0.5ex;" width="2ex" height="3ex" viewBox="0 -750 900 1000"></svg>)");
    return SVG::fromMarkup(markup, errorText.isEmpty() ? std::nullopt : std::optional<QString>(errorText));
}

SVGCacheKey sampleKey(const QString &text, ComponentType type = ComponentType::inlineEquation)
{
    return {text, conversionOptions(type), makeTeXOptions(false, ErrorMode::original)};
}

} // namespace

class TestCache : public QObject
{
    Q_OBJECT
private slots:
    void keyStringsAreDigests()
    {
        const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}-(svg|image)$"));
        const QString svgKey = sampleKey("x").keyString();
        const QString imageKey = ImageCacheKey{sampleSVG(), 7.5}.keyString();
        QVERIFY2(digest.match(svgKey).hasMatch() && svgKey.endsWith("-svg"), qPrintable(svgKey));
        QVERIFY2(digest.match(imageKey).hasMatch() && imageKey.endsWith("-image"), qPrintable(imageKey));
        QCOMPARE(sampleKey("x").keyString(), svgKey);
    }

    void keysCoverEveryInput()
    {
        QVERIFY(sampleKey("x").keyString() != sampleKey("x", ComponentType::texEquation).keyString());
        QVERIFY(sampleKey("x").keyString() != sampleKey("y").keyString());
        SVGCacheKey rendered = sampleKey("x");
        rendered.texOptions = makeTeXOptions(false, ErrorMode::rendered);
        QVERIFY(sampleKey("x").keyString() != rendered.keyString());
        QVERIFY((ImageCacheKey{sampleSVG(), 7.5}.keyString() != ImageCacheKey{sampleSVG(), 8}.keyString()));
        QVERIFY((ImageCacheKey{sampleSVG(), 7.5}.keyString() != ImageCacheKey{sampleSVG("Missing }"), 7.5}.keyString()));
    }

    void unencodableKeysFallBackToTheirText()
    {
        const SVG svg = sampleSVG();
        QCOMPARE(ImageCacheKey({svg, std::numeric_limits<double>::quiet_NaN()}).keyString(),
                 QString::fromUtf8(svg.data) + "-image");
        SVGCacheKey key = sampleKey("x^2");
        key.conversionOptions.em = std::numeric_limits<double>::infinity();
        QCOMPARE(key.keyString(), QStringLiteral("x^2-svg"));
    }

    void storesAndReplacesEntries()
    {
        Cache cache;
        QCOMPARE(cache.dataCacheValue(sampleKey("a")), std::nullopt);
        cache.setDataCacheValue("first", sampleKey("a"));
        cache.setDataCacheValue("second", sampleKey("a"));
        QCOMPARE(cache.dataCacheValue(sampleKey("a")), QByteArray("second"));
        QCOMPARE(cache.dataCacheCount(), 1);

        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        cache.setImageCacheValue(image, {sampleSVG(), 8});
        QCOMPARE(cache.imageCacheValue({sampleSVG(), 8}), image);
        QCOMPARE(cache.imageCacheValue({sampleSVG(), 9}), std::nullopt);
    }

    void evictsTheLeastRecentlyUsedBeyondItsLimit()
    {
        Cache cache(1000, 1000);
        const QByteArray entry(150, 'x'); // with its key, about 290 bytes
        for (const QString &text : {"a", "b", "c"})
            cache.setDataCacheValue(entry, sampleKey(text));
        QVERIFY(cache.dataCacheValue(sampleKey("a")));
        cache.setDataCacheValue(entry, sampleKey("d"));
        QVERIFY(cache.dataCacheValue(sampleKey("a")));
        QCOMPARE(cache.dataCacheValue(sampleKey("b")), std::nullopt);
        QVERIFY(cache.dataCacheBytes() <= 1000);

        // An entry larger than the whole limit is simply not kept.
        cache.setDataCacheValue(QByteArray(5000, 'y'), sampleKey("huge"));
        QCOMPARE(cache.dataCacheValue(sampleKey("huge")), std::nullopt);
    }
};

QTEST_MAIN(TestCache)
#include "tst_Cache.moc"
