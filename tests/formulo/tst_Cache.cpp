/*
 * Tests the Formulo cache keys, the incremental Sha256 class and the Cache store. Keys for SVG
 * conversions and rendered images become a 64-digit lowercase SHA-256 hex digest plus "-svg" or
 * "-image". Each key is checked against QCryptographicHash run over the key's whole encoded form.
 * Sha256 is compared with QCryptographicHash at several split points. Cache keeps data entries by
 * SVGCacheKey and images by ImageCacheKey, replaces an entry stored twice under one key, and
 * evicts the least recently used entries once a byte limit is passed.
 */
#include "formulo/Cache.h"
#include "formulo/Renderer.h"
#include "formulo/src/Sha256.h"

#include <QJsonDocument>
#include <QTest>

#include <limits>

namespace tst_Cache {

using namespace Formulo;

// Builds an SVG from fixed markup. An empty errorText becomes no error text at all, so sampleSVG()
// and sampleSVG("...") differ only in that field.
SVG sampleSVG(const QString &errorText = {})
{
    const QString markup = QStringLiteral(
        R"(<svg style="vertical-align: -0.5ex;" width="2ex" height="3ex" viewBox="0 -750 900 1000"></svg>)");
    return SVG::fromMarkup(markup, errorText.isEmpty() ? std::nullopt : std::optional<QString>(errorText));
}

// Gives the expected key on its own: the whole encoded key is hashed in one call by Qt's SHA-256.
// The dereference assumes encoding succeeds, so it is used only with finite x-heights.
QString referenceKey(const ImageCacheKey &key)
{
    return QString::fromLatin1(QCryptographicHash::hash(*key.encoded(), QCryptographicHash::Sha256).toHex())
        + "-image";
}

// Inline equation by default, with fixed TeX options, so only the text or the type varies between
// calls.
SVGCacheKey sampleKey(const QString &text, ComponentType type = ComponentType::inlineEquation)
{
    return {text, conversionOptions(type), makeTeXOptions(false, ErrorMode::original)};
}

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
        // Building the same key twice gives the same string, so keys do not depend on the time or
        // order of creation.
        QCOMPARE(sampleKey("x").keyString(), svgKey);
    }

    void keysCoverEveryInput()
    {
        // Each comparison changes a single input and expects a different key: component type,
        // text, TeX error mode, image x-height, and SVG error text.
        QVERIFY(sampleKey("x").keyString() != sampleKey("x", ComponentType::texEquation).keyString());
        QVERIFY(sampleKey("x").keyString() != sampleKey("y").keyString());
        SVGCacheKey rendered = sampleKey("x");
        rendered.texOptions = makeTeXOptions(false, ErrorMode::rendered);
        QVERIFY(sampleKey("x").keyString() != rendered.keyString());
        QVERIFY((ImageCacheKey{sampleSVG(), 7.5}.keyString() != ImageCacheKey{sampleSVG(), 8}.keyString()));
        QVERIFY((ImageCacheKey{sampleSVG(), 7.5}.keyString() != ImageCacheKey{sampleSVG("Missing }"), 7.5}.keyString()));
    }

    void sha256MatchesAcrossSplits()
    {
        QByteArray bytes;
        // Sizes 0 to 200 cross the 64-byte SHA-256 block edge several times. A letter is added
        // after each round, so at size n the bytes hold exactly n letters.
        for (int size = 0; size <= 200; ++size) {
            const QByteArray expected = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
            // The split points are the start, a third of the way in, and the end, so empty pieces
            // are fed too.
            for (int split : {0, size / 3, size}) {
                Sha256 digest;
                digest.addData(QByteArrayView(bytes).first(split));
                // The state after the prefix is copied, to check that a copy resumes on its own
                // and gives the same digest.
                const Sha256 prefix = digest;
                digest.addData(QByteArrayView(bytes).sliced(split));
                QCOMPARE(digest.result(), expected);
                // Calling result() twice must give the same digest, so reading does not finish or
                // change the running state.
                QCOMPARE(digest.result(), expected); // reading leaves the state as it was
                Sha256 resumed = prefix;
                resumed.addData(QByteArrayView(bytes).sliced(split));
                QCOMPARE(resumed.result(), expected);
            }
            bytes.append(char('a' + size % 26));
        }
    }

    // Image keys hash the record once; the key must still be the digest of
    // the whole encoded key, whatever the markup's length and the x-height.
    void imageKeysAreTheDigestOfTheWholeKey_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<double>("xHeight");
        QTest::addColumn<QString>("errorText");
        // Paddings around 64 and a 5000-character title move the markup's length across block
        // edges. This checks that hashing the record once still matches hashing the whole key.
        for (int padding : {0, 1, 7, 30, 63, 64, 200, 5000})
            QTest::addRow("padding %d", padding) << padding << 7.5 << QString();
        // An integral x-height, a very small one, and text containing quotes vary how the number
        // and the error text appear in the encoded key.
        QTest::newRow("integral x-height") << 3 << 8.0 << QString();
        QTest::newRow("tiny x-height") << 3 << 1e-7 << QString();
        QTest::newRow("error text") << 3 << 7.25 << QStringLiteral("Missing \"}\"");
    }

    void imageKeysAreTheDigestOfTheWholeKey()
    {
        QFETCH(int, padding);
        QFETCH(double, xHeight);
        QFETCH(QString, errorText);
        const QString markup = QStringLiteral(R"(<svg style="vertical-align: -0.5ex;" width="2ex" height="3ex" viewBox="0 -750 900 1000"><title>%1</title></svg>)")
                                   .arg(QString(padding, QLatin1Char('x')));
        const SVG svg = SVG::fromMarkup(markup, errorText.isEmpty() ? std::nullopt : std::optional<QString>(errorText));
        QCOMPARE(ImageCacheKey({svg, xHeight}).keyString(), referenceKey({svg, xHeight}));

        // A record decoded from its own encoded bytes must key exactly like the original.
        SVG decoded = *SVG::decoded(*svg.encoded());
        QCOMPARE(ImageCacheKey({decoded, xHeight}).keyString(), referenceKey({svg, xHeight}));

        // A record changed after it was made is keyed by what it now holds.
        decoded.data.append("<!-- -->");
        QCOMPARE(ImageCacheKey({decoded, xHeight}).keyString(), referenceKey({decoded, xHeight}));
        SVG moved = svg;
        moved.geometry.verticalAlignment += 1;
        QCOMPARE(ImageCacheKey({moved, xHeight}).keyString(), referenceKey({moved, xHeight}));
        SVG retitled = svg;
        retitled.errorText = QStringLiteral("other");
        QCOMPARE(ImageCacheKey({retitled, xHeight}).keyString(), referenceKey({retitled, xHeight}));
    }

    // Equation keys reuse the options' JSON; alternating options must still
    // give the digest of the whole key as one JSON document.
    void equationKeysAreTheDigestOfTheWholeKey()
    {
        const TeXInputOptions original = makeTeXOptions(false, ErrorMode::original);
        const TeXInputOptions rendered = makeTeXOptions(true, ErrorMode::rendered);
        // Two rounds, each alternating the two option sets, check that reusing the options' JSON
        // never carries one call's options into the next. The second text holds a quote, a
        // backslash, a line feed and é, which exercises JSON escaping.
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : {QStringLiteral("x^2"), QStringLiteral("\\frac{\"a\"}{b}\n\u00e9")}) {
                for (ComponentType type : {ComponentType::inlineEquation, ComponentType::texEquation}) {
                    for (const TeXInputOptions &options : {original, rendered}) {
                        const SVGCacheKey key{text, conversionOptions(type), options};
                        // The expected encoding is a compact JSON object with exactly these three
                        // members. QJsonObject orders its keys, so the output does not depend on
                        // the order written here.
                        const QByteArray json = QJsonDocument(QJsonObject{
                            {"componentText", text},
                            {"conversionOptions", *key.conversionOptions.toJson()},
                            {"texOptions", options.toJson()},
                        }).toJson(QJsonDocument::Compact);
                        QCOMPARE(key.encoded(), json);
                        QCOMPARE(key.keyString(),
                                 QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex() + "-svg");
                    }
                }
            }
        }
    }

    void unencodableKeysFallBackToTheirText()
    {
        const SVG svg = sampleSVG();
        // NaN cannot be written in JSON, so the image key falls back to the SVG markup plus
        // "-image". Likewise an infinite em makes the equation key the plain text plus "-svg".
        QCOMPARE(ImageCacheKey({svg, std::numeric_limits<double>::quiet_NaN()}).keyString(),
                 QString::fromUtf8(svg.data) + "-image");
        SVGCacheKey key = sampleKey("x^2");
        key.conversionOptions.em = std::numeric_limits<double>::infinity();
        QCOMPARE(key.keyString(), QStringLiteral("x^2-svg"));
    }

    void storesAndReplacesEntries()
    {
        Cache cache;
        // An absent key reads as nullopt. Setting the same key twice replaces the value, so the
        // count stays at one.
        QCOMPARE(cache.dataCacheValue(sampleKey("a")), std::nullopt);
        cache.setDataCacheValue("first", sampleKey("a"));
        cache.setDataCacheValue("second", sampleKey("a"));
        QCOMPARE(cache.dataCacheValue(sampleKey("a")), QByteArray("second"));
        QCOMPARE(cache.dataCacheCount(), 1);

        // Records are read decoded; a value that does not decode reads as empty.
        QCOMPARE(cache.dataCacheRecord(sampleKey("a")), std::make_optional(std::optional<SVG>()));
        QCOMPARE(cache.dataCacheRecord(sampleKey("b")), std::nullopt);
        cache.setDataCacheValue(*sampleSVG().encoded(), sampleKey("b"));
        QCOMPARE(cache.dataCacheRecord(sampleKey("b")), std::make_optional(std::optional<SVG>(sampleSVG())));

        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        cache.setImageCacheValue(image, {sampleSVG(), 8});
        // An image is found only under its exact key: the same SVG with x-height 9 instead of 8
        // misses.
        QCOMPARE(cache.imageCacheValue({sampleSVG(), 8}), image);
        QCOMPARE(cache.imageCacheValue({sampleSVG(), 9}), std::nullopt);
    }

    void evictsTheLeastRecentlyUsedBeyondItsLimit()
    {
        // Worked example: each entry takes about 290 bytes with its key, so three (about 870) fit
        // under 1000 and a fourth does not. Reading "a" before adding "d" makes "b" the least
        // recently used, so "b" is evicted and "a" stays.
        Cache cache(1000, 1000);
        const QByteArray entry(150, 'x'); // with its key, about 290 bytes
        for (const char *text : {"a", "b", "c"})
            cache.setDataCacheValue(entry, sampleKey(text));
        QVERIFY(cache.dataCacheValue(sampleKey("a")));
        cache.setDataCacheValue(entry, sampleKey("d"));
        QVERIFY(cache.dataCacheValue(sampleKey("a")));
        QCOMPARE(cache.dataCacheValue(sampleKey("b")), std::nullopt);
        // After the eviction the total must stay within the 1000-byte limit.
        QVERIFY(cache.dataCacheBytes() <= 1000);

        // An entry larger than the whole limit is simply not kept.
        cache.setDataCacheValue(QByteArray(5000, 'y'), sampleKey("huge"));
        // A single 5000-byte entry is larger than the limit, so reading it back must miss.
        QCOMPARE(cache.dataCacheValue(sampleKey("huge")), std::nullopt);
    }
};

QTEST_MAIN(TestCache)

} // namespace tst_Cache

#include "tst_Cache.moc"
