#pragma once

#include <QFont>

#include <optional>

namespace Formulo {

// The text styles whose preferred fonts follow the user's text size.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    subheadline,
    callout,
    caption,
    caption2,
    footnote,
    body,
};

// A font as a view states it: a text style in one of its four forms, or a
// fixed font (a system font of a given size, a custom font).
struct Font
{
    enum class Form { plain, bold, italic, monospaced };

    std::optional<TextStyle> style;
    Form form = Form::plain;
    std::optional<QFont> fixed;

    static Font textStyle(TextStyle style, Form form = Form::plain) { return {style, form, std::nullopt}; }
    static Font system(qreal pointSize);
    static Font custom(const QFont &font) { return {std::nullopt, Form::plain, font}; }

    friend bool operator==(const Font &, const Font &) = default;
};

// The preferred font of a text style: the application font scaled by the
// style's share of the body size, so every style follows the user's size.
QFont preferredFont(TextStyle style);

// The font that sizes equations for `font`: a text style other than body maps
// to its preferred font with the form's trait; everything else, fixed sizes
// included, to the preferred body font.
QFont uiFont(const Font &font);

// The x-height of a font, in points.
qreal xHeight(const QFont &font);

} // namespace Formulo
