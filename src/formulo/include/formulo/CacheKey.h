#pragma once

#include "formulo/MathJaxOptions.h"
#include "formulo/SVG.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Formulo {

// The key of a typeset equation: its TeX and every option of its conversion.
struct SVGCacheKey
{
    QString componentText;
    ConversionOptions conversionOptions;
    TeXInputOptions texOptions;

    // Nothing when a number is not finite.
    std::optional<QByteArray> encoded() const;
    // SHA-256 of the JSON form in 64 lowercase hex digits, then "-svg";
    // componentText + "-svg" when the record cannot be encoded.
    QString keyString() const;
};

// The key of an equation's image: the whole SVG record and the x-height it is
// drawn for.
struct ImageCacheKey
{
    SVG svg;
    double xHeight = 0;

    std::optional<QByteArray> encoded() const;
    // As SVGCacheKey's, with "-image"; the fallback is the markup + "-image".
    QString keyString() const;
};

} // namespace Formulo
