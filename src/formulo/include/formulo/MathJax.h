#pragma once

#include "formulo/MathJaxOptions.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Formulo {

// MathJax 3.2.2 running in JavaScriptCore, converting TeX to SVG.
class MathJax
{
public:
    struct Conversion
    {
        QString svg;                      // the svg element's markup
        std::optional<QString> errorText; // MathJax's text when the TeX had an error
    };

    // Finds an exported function of the engine's library by name; null when
    // the library does not export it.
    using SymbolLookup = std::function<void *(const char *name)>;

    // Evaluates the bundled MathJax in a fresh context; throws ConversionFailure.
    MathJax();
    // As above, with the engine's optional functions found by `lookUpSymbol`.
    explicit MathJax(const SymbolLookup &lookUpSymbol);
    ~MathJax();
    MathJax(const MathJax &) = delete;
    MathJax &operator=(const MathJax &) = delete;

    // The process's one converter, made on first use; null for the rest of the
    // process if making it failed (logged once).
    static MathJax *shared();

    // Safe to call from several threads; calls run one at a time. A TeX error
    // comes back as errorText; any other failure throws ConversionFailure.
    Conversion tex2svg(const QString &tex, const ConversionOptions &conversion,
                       const DocumentOptions &document, const TeXInputOptions &texInput,
                       const SVGOutputOptions &svgOutput);

    // Runs on the converting thread as each conversion starts: a test's seam
    // to watch the converter and slow it down. Set before the first conversion.
    static void setConversionStartHook(std::function<void()> hook);

private:
    struct Context;
    std::unique_ptr<Context> context;
    QMutex mutex;
};

} // namespace Formulo
