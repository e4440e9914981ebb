/*
 * Reads the vertical alignment, width, height and viewBox of an SVG from the attributes of its
 * opening svg element, and converts that geometry to and from a JSON object. The markup is
 * searched with lone surrogates replaced, since the pattern search refuses malformed text. Values
 * are read as C numbers after trimming quotes and ex units; any missing piece makes fromMarkup
 * throw a parsing error, while fromJson returns nothing for bad input.
 */
#include "formulo/SVGGeometry.h"

#include "CNumber.h"
#include "LineBreaks.h"
#include "Utf16.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace Formulo {

namespace {

const QRegularExpression &svgElementPattern()
{
    // The shortest run from "<svg" to the first ">" made only of characters from notLineBreak():
    // the opening tag alone, on one line.
    static const QRegularExpression pattern(QStringLiteral("<svg%1*?>").arg(notLineBreak()),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression &attributePattern()
{
    // One name="value" attribute, the name optionally prefixed with colons (as in xmlns:xlink),
    // the value taken lazily up to its first closing quote.
    static const QRegularExpression pattern(QStringLiteral(R"(\w*:*\w+="%1*?")").arg(notLineBreak()),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Strips any of `characters` from both ends, treating them as a set; e.g. trimmed("\"1.5ex\"",
// "\"") gives 1.5ex.
QString trimmed(QString text, const QString &characters)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && characters.contains(text.at(start)))
        ++start;
    while (end > start && characters.contains(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool allFinite(std::initializer_list<double> values)
{
    for (double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// Only JSON numbers count; a string holding a number is refused.
std::optional<double> readDouble(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

SVGGeometry SVGGeometry::fromMarkup(const QString &markup)
{
    const QRegularExpressionMatch element = svgElementPattern().match(withLoneSurrogatesReplaced(markup));
    if (!element.hasMatch())
        throw ParsingError(ParsingError::missingSVGElement);
    // Drops the leading < and trailing > so only the element name and its attributes remain.
    const QString elementText = element.captured().mid(1, element.capturedLength() - 2);

    std::optional<double> verticalAlignment, width, height;
    std::optional<QRectF> frame;
    bool anyAttribute = false;
    auto attributes = attributePattern().globalMatch(elementText);
    while (attributes.hasNext()) {
        anyAttribute = true;
        // A value containing "=" splits into more than two parts and is skipped.
        const QStringList parts = attributes.next().captured().split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        const QString &name = parts[0];
        const QString &value = parts[1];
        if (name == QLatin1String("style")) {
            // The style is read as one property:value declaration, e.g. style="vertical-align:
            // -0.566ex;" gives -0.566; a style with more declarations splits into more parts and
            // leaves the alignment unset.
            const QStringList declaration = trimmed(value, QStringLiteral("\";")).split(QLatin1Char(':'));
            verticalAlignment = declaration.size() == 2
                ? parseExValue(trimmed(declaration[1], QStringLiteral(" \t")))
                : std::nullopt;
        } else if (name == QLatin1String("width")) {
            width = parseExValue(trimmed(value, QStringLiteral("\"")));
        } else if (name == QLatin1String("height")) {
            height = parseExValue(trimmed(value, QStringLiteral("\"")));
        } else if (name == QLatin1String("viewBox")) {
            frame = parseViewBox(value);
        }
    }
    // Every one of alignment, width, height and viewBox must have parsed, otherwise the markup
    // counts as having no geometry.
    if (!anyAttribute || !verticalAlignment || !width || !height || !frame)
        throw ParsingError(ParsingError::missingGeometry);
    return {*verticalAlignment, *width, *height, *frame};
}

std::optional<double> SVGGeometry::parseExValue(const QString &text)
{
    // Removes e and x characters from both ends, so "-0.566ex" reads as -0.566.
    return readCNumber(trimmed(text, QStringLiteral("ex")));
}

std::optional<QRectF> SVGGeometry::parseViewBox(const QString &text)
{
    // Parts are split on single spaces or tabs; a doubled separator gives a fifth, empty part and
    // the box is rejected by the count check.
    static const QRegularExpression separator(QStringLiteral("[ \\t]"));
    const QStringList parts = trimmed(text, QStringLiteral("\"")).split(separator);
    if (parts.size() != 4)
        return std::nullopt;
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> number = readCNumber(parts[i]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    // The numbers are taken in viewBox order: min-x, min-y, width, height.
    return QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::optional<QJsonObject> SVGGeometry::toJson() const
{
    // JSON cannot hold NaN or infinity, so such geometry has no JSON form.
    if (!allFinite({verticalAlignment, width, height, frame.x(), frame.y(), frame.width(),
                    frame.height()}))
        return std::nullopt;
    // The frame is stored as [[x, y], [width, height]], e.g. viewBox "0 -750 1200 1000" becomes
    // [[0,-750],[1200,1000]].
    return QJsonObject{
        {QStringLiteral("verticalAlignment"), verticalAlignment},
        {QStringLiteral("width"), width},
        {QStringLiteral("height"), height},
        {QStringLiteral("frame"), QJsonArray{QJsonArray{frame.x(), frame.y()},
                                             QJsonArray{frame.width(), frame.height()}}},
    };
}

std::optional<SVGGeometry> SVGGeometry::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const auto verticalAlignment = readDouble(object, QStringLiteral("verticalAlignment"));
    const auto width = readDouble(object, QStringLiteral("width"));
    const auto height = readDouble(object, QStringLiteral("height"));
    const QJsonArray frame = object.value(QStringLiteral("frame")).toArray();
    // toArray on a missing or non-array frame gives an empty array, so the size check also covers
    // its absence.
    if (!verticalAlignment || !width || !height || frame.size() != 2)
        return std::nullopt;
    const QJsonArray origin = frame[0].toArray();
    const QJsonArray size = frame[1].toArray();
    if (origin.size() != 2 || size.size() != 2)
        return std::nullopt;
    for (const QJsonValue &value : {origin[0], origin[1], size[0], size[1]}) {
        if (!value.isDouble())
            return std::nullopt;
    }
    return SVGGeometry{*verticalAlignment, *width, *height,
                       QRectF(origin[0].toDouble(), origin[1].toDouble(), size[0].toDouble(),
                              size[1].toDouble())};
}

size_t qHash(const SVGGeometry &geometry, size_t seed)
{
    // Zero and negative zero hash alike.
    const auto number = [](double value) { return value == 0 ? 0.0 : value; };
    // Frame coordinates are hashed as labelled 17-digit text, enough digits to tell any two
    // distinct doubles apart, e.g. an x of 0.5 gives "x0.5".
    const auto text = [&](const char *label, double value) {
        return QLatin1String(label) + QString::number(number(value), 'g', 17);
    };
    return qHashMulti(seed, number(geometry.verticalAlignment), number(geometry.width), number(geometry.height),
                      text("x", geometry.frame.x()), text("y", geometry.frame.y()),
                      text("w", geometry.frame.width()), text("h", geometry.frame.height()));
}

} // namespace Formulo
