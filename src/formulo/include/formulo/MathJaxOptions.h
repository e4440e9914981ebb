#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace Formulo {

// Options of one conversion.
struct ConversionOptions
{
    bool display = true;
    double em = 16;
    double ex = 8;
    std::optional<double> containerWidth; // absent: MathJax uses 80 ex
    double lineWidth = 100000;
    double scale = 1;

    // Nothing when a number is not finite.
    std::optional<QJsonObject> toJson() const;
    friend bool operator==(const ConversionOptions &, const ConversionOptions &) = default;
};

// MathJax's document options; ours are MathJax's defaults.
struct DocumentOptions
{
    QJsonObject toJson() const { return {}; }
    friend bool operator==(const DocumentOptions &, const DocumentOptions &) = default;
};

// MathJax's TeX input options; what is not here stays at MathJax's default.
struct TeXInputOptions
{
    QStringList packages{QStringLiteral("base")};
    bool processEscapes = false;
    bool processRefs = true;
    bool processEnvironments = true;
    QString tags = QStringLiteral("none");
    QString tagSide = QStringLiteral("right");
    QString tagIndent = QStringLiteral("0.8em");
    int maxMacros = 10000;
    int maxBuffer = 5 * 1024;
    std::optional<QString> baseURL;

    QJsonObject toJson() const;
    friend bool operator==(const TeXInputOptions &, const TeXInputOptions &) = default;
};

// MathJax's SVG output options, at MathJax's defaults.
struct SVGOutputOptions
{
    double scale = 1;
    double minScale = 0.5;
    double exFactor = 0.5;
    QString fontCache = QStringLiteral("local");
    bool internalSpeechTitles = true;
    bool mtextInheritFont = false;
    bool merrorInheritFont = false;
    QString mtextFont;
    QString merrorFont = QStringLiteral("serif");
    QString unknownFamily = QStringLiteral("serif");
    bool mathmlSpacing = false;
    QString displayAlign = QStringLiteral("center");
    QString displayIndent = QStringLiteral("0");
    std::optional<QString> localID;
    int titleID = 0;

    QJsonObject toJson() const;
    friend bool operator==(const SVGOutputOptions &, const SVGOutputOptions &) = default;
};

} // namespace Formulo
