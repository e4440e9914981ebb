#include "common/ColorResource.h"
#include "common/ImageResource.h"
#include "common/LinearGradient.h"
#include "common/ResourceBundle.h"
#include "common/ResourceImageProvider.h"
#include "common/Resources.h"

#include <QFile>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTest>

#include <functional>

// The tables store accessors as std::function so they can travel as QTest data columns, and QFETCH
// needs a metatype declaration for each of the two signatures.
Q_DECLARE_METATYPE(std::function<const ColorResource &()>)
Q_DECLARE_METATYPE(std::function<const ImageResource &()>)

namespace tst_Resources {

using ColorConstant = std::function<const ColorResource &()>;
using ImageConstant = std::function<const ImageResource &()>;

// Lists every catalogue colour path beside the accessor expected to carry that exact name. Row
// order does not matter because comparisons go through sortedPaths, but a colour the bundle has
// and this table lacks fails catalogueHoldsExactlyTheAppsPaths.
const QList<std::pair<QString, ColorConstant>> &colorTable()
{
    using C = ColorResource;
    // A function-local static builds the table once on first call and keeps it alive for the whole
    // run, so the returned reference stays valid across every data function that iterates it.
    static const QList<std::pair<QString, ColorConstant>> table = {
        {"Gradients/Atlantis/Start", C::Gradients::Atlantis::start},
        {"Gradients/Atlantis/End", C::Gradients::Atlantis::end},
        {"Gradients/Aurora/Start", C::Gradients::Aurora::start},
        {"Gradients/Aurora/End", C::Gradients::Aurora::end},
        {"Gradients/Mango/Start", C::Gradients::Mango::start},
        {"Gradients/Mango/End", C::Gradients::Mango::end},
        {"Gradients/Mint/Start", C::Gradients::Mint::start},
        {"Gradients/Mint/End", C::Gradients::Mint::end},
        {"Gradients/Mono/Start", C::Gradients::Mono::start},
        {"Gradients/Mono/End", C::Gradients::Mono::end},
        {"Gradients/Sky/Start", C::Gradients::Sky::start},
        {"Gradients/Sky/End", C::Gradients::Sky::end},
        {"Gradients/Sunset/Start", C::Gradients::Sunset::start},
        {"Gradients/Sunset/End", C::Gradients::Sunset::end},
        {"Tint/Atlantis", C::Tint::atlantis},
        {"Tint/Aurora", C::Tint::aurora},
        {"Tint/Mango", C::Tint::mango},
        {"Tint/Mint", C::Tint::mint},
        {"Tint/Nebula", C::Tint::nebula},
        {"Tint/Primary", C::Tint::primary},
        {"Tint/Sky", C::Tint::sky},
        {"Tint/Sunset", C::Tint::sunset},
        {"bg/Base/Primary", C::Bg::Base::primary},
        {"bg/Base/Secondary", C::Bg::Base::secondary},
        {"bg/Base/Tertiary", C::Bg::Base::tertiary},
        {"bg/Elevated/Primary", C::Bg::Elevated::primary},
        {"bg/Elevated/Secondary", C::Bg::Elevated::secondary},
        {"bg/Elevated/Tertiary", C::Bg::Elevated::tertiary},
        {"bg/Elevated/Grouped/Primary", C::Bg::Elevated::Grouped::primary},
        {"bg/Elevated/Grouped/Secondary", C::Bg::Elevated::Grouped::secondary},
        {"bg/Elevated/Grouped/Tertiary", C::Bg::Elevated::Grouped::tertiary},
        {"fill/primary", C::Fill::primary},
        {"fill/quaternary", C::Fill::quaternary},
        {"label/primary", C::Label::primary},
        {"label/secondary", C::Label::secondary},
        {"label/tertiary", C::Label::tertiary},
    };
    return table;
}

// The image counterpart of colorTable. Each path must match its accessor's name exactly, including
// mixed case such as 'TabBar/history' beside 'TabBar/Home' and dotted names such as
// 'TypeScreen/text.ai'; the near-miss rows in wronglyCasedPathsDoNotResolve depend on that exact
// spelling.
const QList<std::pair<QString, ImageConstant>> &imageTable()
{
    using I = ImageResource;
    static const QList<std::pair<QString, ImageConstant>> table = {
        {"Category/AskAnything", I::Category::askAnything},
        {"Category/Essay", I::Category::essay},
        {"Category/Math", I::Category::math},
        {"Category/Quizzes", I::Category::quizzes},
        {"Category/Scan", I::Category::scan},
        {"Category/Summary", I::Category::summary},
        {"Category/Text", I::Category::text},
        {"Category/Tutor", I::Category::tutor},
        {"TypeScreen/document.ai", I::TypeScreen::documentAi},
        {"TypeScreen/message.bubble", I::TypeScreen::messageBubble},
        {"TypeScreen/square.root.alt", I::TypeScreen::squareRootAlt},
        {"TypeScreen/summary.ai", I::TypeScreen::summaryAi},
        {"TypeScreen/text", I::TypeScreen::text},
        {"TypeScreen/text.ai", I::TypeScreen::textAi},
        {"Icons/Arrow", I::Icons::arrow},
        {"Icons/ChatGPT", I::Icons::chatGPT},
        {"Icons/NewConversation", I::Icons::newConversation},
        {"Icons/Paperclip", I::Icons::paperclip},
        {"Icons/chevronRight", I::Icons::chevronRight},
        {"Icons/compass", I::Icons::compass},
        {"Icons/copy", I::Icons::copy},
        {"Icons/doc", I::Icons::doc},
        {"Icons/envelope", I::Icons::envelope},
        {"Icons/varloStars", I::Icons::varloStars},
        {"Icons/openSource", I::Icons::openSource},
        {"Icons/share", I::Icons::share},
        {"Icons/shield", I::Icons::shield},
        {"Icons/star", I::Icons::star},
        {"MessageBubble/Assistant", I::MessageBubble::assistant},
        {"MessageBubble/User", I::MessageBubble::user},
        {"loadingIndicator", I::loadingIndicator},
        {"EssayDetailed/clock", I::EssayDetailed::clock},
        {"EssayDetailed/size.x", I::EssayDetailed::sizeX},
        {"VarloLogo", I::varloLogo},
        {"AppIcon", I::appIcon},
        {"BrenkLogo", I::brenkLogo},
        {"TabBar/Home", I::TabBar::home},
        {"TabBar/Scan", I::TabBar::scan},
        {"TabBar/Settings", I::TabBar::settings},
        {"TabBar/Tutor", I::TabBar::tutor},
        {"TabBar/history", I::TabBar::history},
        {"Themes/dark", I::Themes::dark},
        {"Themes/light", I::Themes::light},
        {"Themes/system", I::Themes::system},
        {"CheckmarkCustom", I::checkmarkCustom},
        {"Scan/CroppingFrameCorners/Background", I::Scan::CroppingFrameCorners::background},
        {"Scan/CroppingFrameCorners/BottomLeft", I::Scan::CroppingFrameCorners::bottomLeft},
        {"Scan/CroppingFrameCorners/BottomRight", I::Scan::CroppingFrameCorners::bottomRight},
        {"Scan/CroppingFrameCorners/TopLeft", I::Scan::CroppingFrameCorners::topLeft},
        {"Scan/CroppingFrameCorners/TopRight", I::Scan::CroppingFrameCorners::topRight},
        {"Scan/Dismiss", I::Scan::dismiss},
        {"Scan/FlashlightOff", I::Scan::flashlightOff},
        {"Scan/FlashlightOn", I::Scan::flashlightOn},
        {"Scan/Grid", I::Scan::grid},
        {"Scan/ImageSelection", I::Scan::imageSelection},
        {"Scan/Shutter", I::Scan::shutter},
        {"Scan/ShutterPressed", I::Scan::shutterPressed},
        {"Scan/Solve", I::Scan::solve},
        {"Onboarding/Logo", I::Onboarding::logo},
        {"Onboarding/Math", I::Onboarding::math},
        {"Onboarding/ScanningBorder", I::Onboarding::scanningBorder},
        {"Onboarding/ScanningMask", I::Onboarding::scanningMask},
        {"Onboarding/Writing", I::Onboarding::writing},
        {"Onboarding/background", I::Onboarding::background},
        {"Onboarding/scanningFrame", I::Onboarding::scanningFrame},
        {"RatingPrompt/Blur", I::RatingPrompt::blur},
        {"RatingPrompt/Stars", I::RatingPrompt::stars},
        {"WhatsNew/Badge", I::WhatsNew::badge},
        {"WhatsNew/Home", I::WhatsNew::home},
        {"WhatsNew/Tutor", I::WhatsNew::tutor},
    };
    return table;
}

// Pulls out just the path column and sorts it, so tables written in catalogue order can be
// compared with the bundle's path lists, which these comparisons expect in sorted order.
template<typename Table>
QStringList sortedPaths(const Table &table)
{
    QStringList paths;
    for (const auto &row : table)
        paths.append(row.first);
    paths.sort();
    return paths;
}

// Counts pixels whose alpha is nonzero, and zero means nothing was drawn. A 40x20 buffer, for
// example, gives 800 pixels to scan.
int visiblePixels(const QImage &image)
{
    int count = 0;
    // Converting first makes qAlpha read the same way whatever format the renderer returned.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 0;
    return count;
}

// Fills a 52x32 rectangle inset 4 pixels inside a transparent 60x40 canvas, so two gradients can
// be compared as whole images with an identical transparent margin.
QImage paintedGradient(const LinearGradient &gradient, ColorScheme scheme)
{
    QImage image(QSize(60, 40), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF shape(4, 4, 52, 32);
    // The gradient is resolved against the same rectangle it fills, so its endpoints land on that
    // rectangle's corners, as sharedGradientsUseTheirCatalogueColours checks.
    painter.fillRect(shape, gradient.resolved(shape, scheme));
    return image;
}

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    // The size checks catch a row added to or dropped from a table. The sorted comparisons catch a
    // path the bundle has that the tables lack, or one spelled differently.
    void catalogueHoldsExactlyTheAppsPaths()
    {
        QCOMPARE(colorTable().size(), 36);
        QCOMPARE(imageTable().size(), 70);
        QCOMPARE(ResourceBundle::app().colorPaths(), sortedPaths(colorTable()));
        QCOMPARE(ResourceBundle::app().imagePaths(), sortedPaths(imageTable()));
    }

    // One row per colour, named by its path, so a failure report names the offending resource.
    void everyColourResolvesInBothSchemes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ColorConstant>("constant");
        for (const auto &[path, constant] : colorTable())
            QTest::newRow(qPrintable(path)) << path << constant;
    }

    void everyColourResolvesInBothSchemes()
    {
        QFETCH(QString, path);
        QFETCH(ColorConstant, constant);

        // The accessor's stored name must equal the table path verbatim, and the bundle must also
        // find that path directly, so both ways of reaching the colour agree.
        QCOMPARE(constant().name, path);
        QVERIFY(ResourceBundle::app().color(path));
        // Each colour is read in both schemes; an invalid colour or a zero alpha in either scheme
        // fails the row.
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const QColor value = constant().color(scheme);
            QVERIFY(value.isValid());
            QVERIFY2(value.alpha() > 0, "a catalogue colour is never fully transparent");
        }
    }

    void everyImageResolvesAndDraws_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ImageConstant>("constant");
        for (const auto &[path, constant] : imageTable())
            QTest::newRow(qPrintable(path)) << path << constant;
    }

    void everyImageResolvesAndDraws()
    {
        QFETCH(QString, path);
        QFETCH(ImageConstant, constant);
        // Artwork the SVG reader only partly understands draws wrongly.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".+")));

        // The checks go from cheapest to most involved: the resource exists, its natural size is
        // non-empty, and its URL uses the qrc scheme with a path that names a real resource file.
        // Last, the rendered image must have exactly the natural size and at least one visible
        // pixel.
        const ImageResource &resource = constant();
        QCOMPARE(resource.name, path);
        QVERIFY(resource.exists());
        QVERIFY(!resource.naturalSize().isEmpty());
        const QUrl url = resource.url();
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        // Prefixing ':' turns the qrc URL's path into the resource-system file name that QFile can
        // look up.
        QVERIFY(QFile::exists(QLatin1Char(':') + url.path()));
        // Called without arguments, image() renders at the natural size, which the next comparison
        // pins.
        const QImage image = resource.image();
        QCOMPARE(image.size(), resource.naturalSize());
        QVERIFY2(visiblePixels(image) > 0, "the artwork drew nothing");
    }

    void constantsAreMadeOnceAndShared()
    {
        // Comparing addresses from two calls shows the accessor hands back one shared object
        // rather than building a new one each time. The last line also checks value equality.
        QCOMPARE(&ImageResource::TabBar::scan(), &ImageResource::TabBar::scan());
        QCOMPARE(&ColorResource::Tint::primary(), &ColorResource::Tint::primary());
        QCOMPARE(ImageResource::TabBar::scan(), ImageResource::TabBar::scan());
    }

    // Each row is a near miss of a real path that differs only in case or spelling, plus an empty
    // path. isColor picks whether the row goes through the colour lookup or the image lookup.
    void wronglyCasedPathsDoNotResolve_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isColor");
        QTest::newRow("history tab with capital H") << QStringLiteral("TabBar/History") << false;
        QTest::newRow("home tab in lower case") << QStringLiteral("TabBar/home") << false;
        QTest::newRow("logo with lower-case v") << QStringLiteral("varloLogo") << false;
        // The real path is 'TypeScreen/square.root.alt'; the accessor's camel-case name is not
        // accepted as an alias.
        QTest::newRow("type-screen icon by its constant's name") << QStringLiteral("TypeScreen/squareRootAlt") << false;
        QTest::newRow("background folder capitalised") << QStringLiteral("Bg/Base/Primary") << true;
        QTest::newRow("fill capitalised") << QStringLiteral("Fill/primary") << true;
        QTest::newRow("tint in lower case") << QStringLiteral("Tint/primary") << true;
        QTest::newRow("empty path") << QString() << true;
    }

    void wronglyCasedPathsDoNotResolve()
    {
        QFETCH(QString, path);
        QFETCH(bool, isColor);

        // An unknown path is expected to warn and fall back rather than fail: a transparent
        // colour, a blank image still sized to the request, and an empty URL. Each ignoreMessage
        // sets up one expected warning for the call right after it, and the row fails if that call
        // stays silent.
        const QRegularExpression warning(QStringLiteral("Unknown (colour|image) resource"));
        if (isColor) {
            QVERIFY(!ResourceBundle::app().color(path));
            QTest::ignoreMessage(QtWarningMsg, warning);
            QCOMPARE(ColorResource(path).color(ColorScheme::dark), QColor(Qt::transparent));
            return;
        }
        const ImageResource resource(path);
        QVERIFY(!resource.exists());
        QTest::ignoreMessage(QtWarningMsg, warning);
        // A 20x10 request at device pixel ratio 2.0 yields 40x20 physical pixels, and for an
        // unknown path all 800 of them must stay transparent.
        const QImage image = resource.image(QSize(20, 10), 2.0);
        QCOMPARE(image.size(), QSize(40, 20));
        QCOMPARE(visiblePixels(image), 0);
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(resource.url().isEmpty());
    }

    // Equality and hashing use the case-sensitive name together with the owning bundle. A set
    // built from two app-bundle handles named 'TabBar/Home' and one named 'TabBar/history'
    // therefore holds 2 elements.
    void imageResourcesCompareByExactNameAndBundle()
    {
        const ImageResource home(QStringLiteral("TabBar/Home"));
        QCOMPARE(home, ImageResource::TabBar::home());
        QCOMPARE(qHash(home, 7), qHash(ImageResource::TabBar::home(), 7));

        QVERIFY(ImageResource(QStringLiteral("TabBar/history"))
                != ImageResource(QStringLiteral("TabBar/History")));
        QVERIFY(ImageResource::TabBar::home() != ImageResource::TabBar::scan());

        // Another bundle over the same folder is another bundle.
        const ResourceBundle other(ResourceBundle::app().root());
        QVERIFY(ImageResource(QStringLiteral("TabBar/Home"), other) != home);

        const QSet<ImageResource> set{home, ImageResource::TabBar::home(),
                                      ImageResource::TabBar::history()};
        QCOMPARE(set.size(), 2);
    }

    // A template image carries its shape only in alpha: the plain render's fully opaque pixels are
    // black, and tinting must keep every pixel's alpha while turning those pixels into the tint.
    // The 32x32 request at ratio 2.0 gives a 64x64 buffer tagged with ratio 2.0. Requiring more
    // than 50 opaque pixels keeps a nearly empty render from passing vacuously.
    void tintReplacesTheColoursOfATemplateImage()
    {
        const ImageResource &icon = ImageResource::TabBar::history();
        QVERIFY(icon.isTemplate());
        QVERIFY(!ImageResource::varloLogo().isTemplate());

        const QImage plain = icon.image(QSize(32, 32), 2.0).convertToFormat(QImage::Format_ARGB32);
        const QColor tint(0x4F, 0x5B, 0xF2);
        const QImage tinted = icon.image(QSize(32, 32), 2.0, tint).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(tinted.size(), QSize(64, 64));
        QCOMPARE(tinted.devicePixelRatio(), 2.0);

        int opaque = 0;
        for (int y = 0; y < tinted.height(); ++y) {
            for (int x = 0; x < tinted.width(); ++x) {
                const QRgb before = plain.pixel(x, y);
                const QRgb after = tinted.pixel(x, y);
                QCOMPARE(qAlpha(after), qAlpha(before));
                // Only fully opaque pixels are compared by colour; partly transparent edge pixels
                // are checked for alpha alone.
                if (qAlpha(after) == 255) {
                    ++opaque;
                    QCOMPARE(QColor(after).rgb(), tint.rgb());
                    QCOMPARE(QColor(before).rgb(), QColor(Qt::black).rgb());
                }
            }
        }
        QVERIFY(opaque > 50);
    }

    // For each scheme, mint and mintDiagonal must paint identical images. Every listed gradient
    // must run from the shape's top-left to its bottom-right with exactly two stops, taken from
    // its catalogue start and end colours in that scheme.
    void sharedGradientsUseTheirCatalogueColours()
    {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const QImage mint = paintedGradient(LinearGradient::mint(), scheme);
            QCOMPARE(mint, paintedGradient(LinearGradient::mintDiagonal(), scheme));

            const QRectF shape(10, 20, 200, 50);
            const struct
            {
                const LinearGradient &gradient;
                const ColorResource &start;
                const ColorResource &end;
            } cases[] = {
                {LinearGradient::mint(), ColorResource::Gradients::Mint::start(),
                 ColorResource::Gradients::Mint::end()},
                {LinearGradient::aurora(), ColorResource::Gradients::Aurora::start(),
                 ColorResource::Gradients::Aurora::end()},
                {LinearGradient::mintDiagonal(), ColorResource::Gradients::Mint::start(),
                 ColorResource::Gradients::Mint::end()},
            };
            for (const auto &expected : cases) {
                const QLinearGradient resolved = expected.gradient.resolved(shape, scheme);
                QCOMPARE(resolved.start(), shape.topLeft());
                QCOMPARE(resolved.finalStop(), shape.bottomRight());
                const QGradientStops stops{{0.0, expected.start.color(scheme)},
                                           {1.0, expected.end.color(scheme)}};
                QCOMPARE(resolved.stops(), stops);
            }
        }
    }

    // The background property binds to the singleton's dark flag, so flipping the flag must
    // re-evaluate it both ways. forcedDark passes true directly and stays dark even after the flag
    // returns to false.
    void qmlColoursFollowTheScheme()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "import Varlo\n"
                          "Item {\n"
                          "    property color background: Resources.color('bg/Base/Primary', Resources.dark)\n"
                          "    property color forcedDark: Resources.color('bg/Base/Primary', true)\n"
                          "}\n",
                          QUrl());
        // create() returns null when the QML fails to compile or instantiate, and errorString()
        // then carries the reason into the failure message.
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));

        // The singleton is fetched from this engine by its registered type id, so the test flips
        // the same instance that the bindings read.
        auto *resources = engine.singletonInstance<Resources *>(
            qmlTypeId("Varlo", 1, 0, "Resources"));
        QVERIFY(resources);
        const QColor light = ColorResource::Bg::Base::primary().color(ColorScheme::light);
        const QColor dark = ColorResource::Bg::Base::primary().color(ColorScheme::dark);

        resources->setDark(false);
        QCOMPARE(item->property("background").value<QColor>(), light);
        resources->setDark(true);
        QCOMPARE(item->property("background").value<QColor>(), dark);
        resources->setDark(false);
        QCOMPARE(item->property("background").value<QColor>(), light);
        QCOMPARE(item->property("forcedDark").value<QColor>(), dark);
    }

    void qmlShowsTintedImagesThroughTheProvider()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "import Varlo\n"
                          "Image {\n"
                          "    source: Resources.image('TabBar/Scan', '#ff3b30')\n"
                          "    sourceSize: Qt.size(32, 32)\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        QCOMPARE(image->property("source").toUrl().toString(),
                 QStringLiteral("image://varlo/TabBar/Scan?tint=%23ffff3b30"));
        QTRY_COMPARE(image->property("status").toInt(), 1 /* Image.Ready */);
        QCOMPARE(image->property("implicitWidth").toReal(), 32.0);

        // The provider is looked up by the id it was registered under and then called directly,
        // which skips the URL encoding that QML applies.
        auto *provider = static_cast<QQuickImageProvider *>(
            engine.imageProvider(QLatin1String(ResourceImageProvider::providerId)));
        QVERIFY(provider);
        QSize size;
        // A hand-written "#" reaches the provider unencoded.
        const QImage tinted = provider->requestImage(QStringLiteral("TabBar/Scan?tint=#ff3b30"),
                                                     &size, QSize(32, 32));
        QCOMPARE(size, QSize(32, 32));
        const QImage argb = tinted.convertToFormat(QImage::Format_ARGB32);
        // Finding any fully opaque pixel in exactly the requested colour shows the tint query was
        // parsed; blended edge pixels are ignored.
        bool sawTint = false;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                sawTint |= qAlpha(argb.pixel(x, y)) == 255
                    && QColor(argb.pixel(x, y)).rgb() == QColor(0xff, 0x3b, 0x30).rgb();
        QVERIFY(sawTint);

        // An empty requested size reports the natural size. Asking for width 74 with height 0
        // reports half the natural size, so the logo's natural width is 148 and its height is
        // scaled by the same factor.
        const QImage natural = provider->requestImage(QStringLiteral("VarloLogo"), &size, QSize());
        QCOMPARE(size, ImageResource::varloLogo().naturalSize());
        const QImage byWidth = provider->requestImage(QStringLiteral("VarloLogo"), &size, QSize(74, 0));
        QCOMPARE(size, ImageResource::varloLogo().naturalSize() / 2);
        Q_UNUSED(natural);
        Q_UNUSED(byWidth);
    }
};

// QTEST_MAIN creates a GUI application object, which the painting, SVG rendering and QML engine in
// these tests need.
QTEST_MAIN(TestResources)

} // namespace tst_Resources

#include "tst_Resources.moc"
