#pragma once

#include "formulo/SVGGeometry.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace Formulo {

struct ImageKeyPrefix;

// One typeset equation: MathJax's markup, its geometry and MathJax's error
// text when the TeX had an error.
struct SVG
{
    QByteArray data; // UTF-8 markup
    SVGGeometry geometry;
    std::optional<QString> errorText;
    // The image key's digest over this record, made with the record so a
    // lookup hashes only the x-height; ignored once a field has changed.
    std::shared_ptr<const ImageKeyPrefix> imageKeyPrefix;

    // Throws ParsingError, or SVGError when the markup is not valid UTF-16.
    static SVG fromMarkup(const QString &markup, const std::optional<QString> &errorText = std::nullopt);

    std::optional<QJsonObject> toJson() const;
    static std::optional<SVG> fromJson(const QJsonValue &json);
    std::optional<QByteArray> encoded() const;
    static std::optional<SVG> decoded(const QByteArray &json);

    friend bool operator==(const SVG &a, const SVG &b)
    {
        return a.data == b.data && a.geometry == b.geometry && a.errorText == b.errorText;
    }
};

size_t qHash(const SVG &svg, size_t seed = 0);

} // namespace Formulo
