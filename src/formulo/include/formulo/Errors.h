#pragma once

#include <QString>

#include <exception>

namespace Formulo {

// A failure that stops one block from rendering; it is logged, not shown.
class Error : public std::exception
{
public:
    virtual QString description() const = 0;
    const char *what() const noexcept override { return "Formulo error"; }
};

class SVGError : public Error
{
public:
    enum Kind { encodingSVGData };
    explicit SVGError(Kind kind) : kind(kind) {}
    QString description() const override { return QStringLiteral("SVGError.encodingSVGData"); }
    Kind kind;
};

class ParsingError : public Error
{
public:
    enum Kind { missingSVGElement, missingGeometry };
    explicit ParsingError(Kind kind) : kind(kind) {}
    QString description() const override
    {
        return kind == missingSVGElement ? QStringLiteral("ParsingError.missingSVGElement")
                                         : QStringLiteral("ParsingError.missingGeometry");
    }
    Kind kind;
};

// MathJax failed for a reason other than a TeX error in the equation.
class ConversionFailure : public Error
{
public:
    explicit ConversionFailure(QString message) : message(std::move(message)) {}
    QString description() const override { return message; }
    QString message;
};

// A stored SVG record or option set could not be coded as JSON.
class JSONError : public Error
{
public:
    explicit JSONError(QString message) : message(std::move(message)) {}
    QString description() const override { return message; }
    QString message;
};

} // namespace Formulo
