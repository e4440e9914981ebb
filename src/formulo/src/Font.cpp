/*
 * Builds Qt fonts for text styles from the application font. Each style's size is the
 * application's base size scaled by that style's standard size over body's 17, and it is set in
 * pixels or points to match how the application font was sized. uiFont maps a Font value onto such
 * a font and adds bold, italic or the system fixed-pitch family. xHeight measures the result, and
 * the renderer keys and draws equation images by that measure.
 */
#include "formulo/Font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace Formulo {

namespace {

// Sizes of the styles at the standard text size, where body is 17.
qreal standardSize(TextStyle style)
{
    // Headline has the same size as body and differs only by the weight that preferredFont gives
    // it.
    switch (style) {
    case TextStyle::largeTitle: return 34;
    case TextStyle::title: return 28;
    case TextStyle::title2: return 22;
    case TextStyle::title3: return 20;
    case TextStyle::headline: return 17;
    case TextStyle::subheadline: return 15;
    case TextStyle::callout: return 16;
    case TextStyle::caption: return 12;
    case TextStyle::caption2: return 11;
    case TextStyle::footnote: return 13;
    case TextStyle::body: return 17;
    }
    // Reached only for a value outside the enumerators, which then falls back to body's size.
    return 17;
}

constexpr qreal bodyStandardSize = 17;

// Sizes are in the application font's own unit: pixels when it is set in
// pixels (as the app sets it), points otherwise.
bool sizedInPixels()
{
    // Qt reports a pixel size of -1 for a font that was set in points.
    return QGuiApplication::font().pixelSize() > 0;
}

void setSize(QFont &font, qreal size)
{
    if (sizedInPixels())
        font.setPixelSize(qMax(1, qRound(size)));
    else
        font.setPointSizeF(size);
}

qreal applicationFontSize()
{
    const QFont font = QGuiApplication::font();
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // When neither size is set, body's standard size stands in as the base.
    return font.pointSizeF() > 0 ? font.pointSizeF() : bodyStandardSize;
}

} // namespace

Font Font::system(qreal pointSize)
{
    QFont font = QGuiApplication::font();
    setSize(font, pointSize);
    // A plain font with no style; the size is read as pixels when the application font is sized in
    // pixels.
    return {std::nullopt, Form::plain, font};
}

QFont preferredFont(TextStyle style)
{
    QFont font = QGuiApplication::font();
    // Example: an application font of 14 px and title (28) give 14 * 28 / 17 ≈ 23.06, which is set
    // as 23 px.
    setSize(font, applicationFontSize() * standardSize(style) / bodyStandardSize);
    if (style == TextStyle::headline)
        font.setWeight(QFont::DemiBold);
    return font;
}

QFont uiFont(const Font &font)
{
    // With no style or with body, the result is the body font as it stands, and `form` is not
    // applied.
    if (!font.style || *font.style == TextStyle::body)
        return preferredFont(TextStyle::body);
    QFont base = preferredFont(*font.style);
    switch (font.form) {
    case Font::Form::plain:
        break;
    case Font::Form::bold:
        base.setBold(true);
        break;
    case Font::Form::italic:
        base.setItalic(true);
        break;
    case Font::Form::monospaced:
        // The family changes, the size stays.
        base.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        base.setFixedPitch(true);
        break;
    }
    return base;
}

qreal xHeight(const QFont &font)
{
    return QFontMetricsF(font).xHeight();
}

} // namespace Formulo
