/*
 * Turns the option structs into the JSON objects handed to MathJax, with one key per field and the
 * optional fields written only when they are set. Only the conversion options are checked: if any
 * of their numbers is NaN or infinite, toJson returns nothing, because JSON has no literal for
 * such values.
 */
#include "formulo/MathJaxOptions.h"

#include <QJsonArray>

#include <cmath>

namespace Formulo {

std::optional<QJsonObject> ConversionOptions::toJson() const
{
    // A missing containerWidth is checked as 0 so it passes. Example: ex = NaN makes the function
    // return nothing.
    for (double value : {em, ex, containerWidth.value_or(0), lineWidth, scale}) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    QJsonObject object{
        {QStringLiteral("display"), display},
        {QStringLiteral("em"), em},
        {QStringLiteral("ex"), ex},
        {QStringLiteral("lineWidth"), lineWidth},
        {QStringLiteral("scale"), scale},
    };
    // Without a value the key is left out of the object entirely.
    if (containerWidth)
        object.insert(QStringLiteral("containerWidth"), *containerWidth);
    return object;
}

QJsonObject TeXInputOptions::toJson() const
{
    // The package names go over as a JSON array of strings in list order.
    QJsonObject object{
        {QStringLiteral("packages"), QJsonArray::fromStringList(packages)},
        {QStringLiteral("processEscapes"), processEscapes},
        {QStringLiteral("processRefs"), processRefs},
        {QStringLiteral("processEnvironments"), processEnvironments},
        {QStringLiteral("tags"), tags},
        {QStringLiteral("tagSide"), tagSide},
        {QStringLiteral("tagIndent"), tagIndent},
        {QStringLiteral("maxMacros"), maxMacros},
        {QStringLiteral("maxBuffer"), maxBuffer},
    };
    // baseURL appears only when one is given.
    if (baseURL)
        object.insert(QStringLiteral("baseURL"), *baseURL);
    return object;
}

QJsonObject SVGOutputOptions::toJson() const
{
    QJsonObject object{
        {QStringLiteral("scale"), scale},
        {QStringLiteral("minScale"), minScale},
        {QStringLiteral("exFactor"), exFactor},
        {QStringLiteral("fontCache"), fontCache},
        {QStringLiteral("internalSpeechTitles"), internalSpeechTitles},
        {QStringLiteral("mtextInheritFont"), mtextInheritFont},
        {QStringLiteral("merrorInheritFont"), merrorInheritFont},
        {QStringLiteral("mtextFont"), mtextFont},
        {QStringLiteral("merrorFont"), merrorFont},
        {QStringLiteral("unknownFamily"), unknownFamily},
        {QStringLiteral("mathmlSpacing"), mathmlSpacing},
        {QStringLiteral("displayAlign"), displayAlign},
        {QStringLiteral("displayIndent"), displayIndent},
        {QStringLiteral("titleID"), titleID},
    };
    // localID appears only when one is given.
    if (localID)
        object.insert(QStringLiteral("localID"), *localID);
    return object;
}

} // namespace Formulo
