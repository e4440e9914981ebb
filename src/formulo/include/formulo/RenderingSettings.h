#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Formulo {
Q_NAMESPACE

// How typeset blocks are laid out.
enum class BlockMode { alwaysInline, blockText, blockViews };
Q_ENUM_NS(BlockMode)

// Whether display equations are numbered, and on which side.
enum class EquationNumberMode { none, left, right };
Q_ENUM_NS(EquationNumberMode)

// What an equation with a TeX error shows: MathJax's drawing of the error,
// the equation's TeX, or the error text.
enum class ErrorMode { rendered, original, error };
Q_ENUM_NS(ErrorMode)

// Whether the whole text is one inline equation or equations are found in it.
enum class ParsingMode { all, onlyEquations };
Q_ENUM_NS(ParsingMode)

// What a view shows while its equations are typeset in the background;
// `wait` typesets at once and shows no placeholder.
enum class RenderingStyle { empty, original, progress, wait };
Q_ENUM_NS(RenderingStyle)

// Template images are tinted with the foreground colour when shown;
// original images keep their own colours.
enum class ImageRenderingMode { templateImage, original };
Q_ENUM_NS(ImageRenderingMode)

// The change a view animates when its typeset result arrives.
struct RenderingAnimation
{
    QEasingCurve curve;
    int durationMs = 0;

    friend bool operator==(const RenderingAnimation &, const RenderingAnimation &) = default;
};

// "(" + number + ")", so 1 reads (1).
inline QString defaultEquationNumberFormat(int number)
{
    return QStringLiteral("(%1)").arg(number);
}

// The twelve rendering settings with their defaults; the app sets none of them.
struct RenderingSettings
{
    ImageRenderingMode imageRenderingMode = ImageRenderingMode::templateImage;
    ErrorMode errorMode = ErrorMode::original;
    bool unencodeHTML = false;
    ParsingMode parsingMode = ParsingMode::onlyEquations;
    BlockMode blockMode = BlockMode::blockViews;
    bool processEscapes = false;
    EquationNumberMode equationNumberMode = EquationNumberMode::none;
    int equationNumberStart = 1;
    double equationNumberOffset = 0;
    std::function<QString(int)> formatEquationNumber = defaultEquationNumberFormat;
    RenderingStyle renderingStyle = RenderingStyle::wait;
    std::optional<RenderingAnimation> renderingAnimation;
};

} // namespace Formulo
