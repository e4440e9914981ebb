#pragma once

#include "formulo/Errors.h"

#include <QJsonObject>
#include <QRectF>
#include <QString>

#include <optional>

namespace Formulo {

// How large a typeset equation is, in ex, and where its baseline lies.
struct SVGGeometry
{
    double verticalAlignment = 0; // ex; negative reaches below the baseline
    double width = 0;             // ex
    double height = 0;            // ex
    QRectF frame;                 // the viewBox, in SVG user units

    // Reads the first svg start tag of the markup; throws ParsingError.
    static SVGGeometry fromMarkup(const QString &markup);

    static std::optional<double> parseExValue(const QString &text);
    static std::optional<QRectF> parseViewBox(const QString &text);

    // Nothing when a number is not finite (JSON cannot hold it).
    std::optional<QJsonObject> toJson() const;
    static std::optional<SVGGeometry> fromJson(const QJsonValue &json);

    // Exact, unlike QRectF's own fuzzy comparison, so equal records hash alike.
    friend bool operator==(const SVGGeometry &a, const SVGGeometry &b)
    {
        return a.verticalAlignment == b.verticalAlignment && a.width == b.width
            && a.height == b.height && a.frame.x() == b.frame.x() && a.frame.y() == b.frame.y()
            && a.frame.width() == b.frame.width() && a.frame.height() == b.frame.height();
    }
};

size_t qHash(const SVGGeometry &geometry, size_t seed = 0);

} // namespace Formulo
