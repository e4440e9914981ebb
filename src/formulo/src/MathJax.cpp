/*
 * Runs the bundled MathJax script in a JavaScriptCore global context and calls its TeX-to-SVG
 * function. The constructor reads the script from Qt resources, evaluates it, checks that the
 * function exists, protects it from collection and then forces a collection. tex2svg turns its
 * four option records into JSON and reuses the JavaScript value of each one whose JSON matches the
 * previous call's. It returns the SVG text and any error text. A mutex serialises calls because
 * the context and the option values are shared; shared() builds one instance on first use and
 * returns null when that construction throws.
 */
#include "formulo/MathJax.h"

#include "formulo/Errors.h"

#include "GarbageCollection.h"
#include "JavaScriptEngineOptions.h"

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutexLocker>

#include <JavaScriptCore/JavaScript.h>

#include <array>

namespace Formulo {

namespace {

const char *const bundlePath = ":/formulo/mathjax-bundle.js";
const char *const functionName = "formuloTexToSvg";

QString toQString(JSStringRef string)
{
    // The engine's characters are UTF-16 and are copied into the QString.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(JSStringGetCharactersPtr(string)),
                              qsizetype(JSStringGetLength(string)));
}

JSStringRef toJSString(const QString &text)
{
    // The length is passed, so no terminator is needed.
    return JSStringCreateWithCharacters(reinterpret_cast<const JSChar *>(text.utf16()), size_t(text.size()));
}

// Owns a JSStringRef and releases it on destruction. Copying is deleted so the release runs once,
// and the conversion lets a temporary be passed straight to an engine call.
class JSString
{
public:
    explicit JSString(const QString &text) : ref(toJSString(text)) {}
    explicit JSString(const char *text) : ref(JSStringCreateWithUTF8CString(text)) {}
    ~JSString() { JSStringRelease(ref); }
    JSString(const JSString &) = delete;
    JSString &operator=(const JSString &) = delete;
    operator JSStringRef() const { return ref; }

private:
    JSStringRef ref;
};

std::function<void()> &conversionStartHook()
{
    // Set by setConversionStartHook and run by tex2svg just before each call into the script.
    static std::function<void()> hook;
    return hook;
}

QString describe(JSContextRef context, JSValueRef value)
{
    // Covers a null exception as well as a value that cannot be turned into a string.
    if (!value)
        return QStringLiteral("unknown JavaScript failure");
    // The copy is owned by the caller, hence the release below.
    JSStringRef string = JSValueToStringCopy(context, value, nullptr);
    if (!string)
        return QStringLiteral("unknown JavaScript failure");
    const QString text = toQString(string);
    JSStringRelease(string);
    return text;
}

} // namespace

struct MathJax::Context
{
    JSGlobalContextRef global = nullptr;
    JSObjectRef function = nullptr;
    // The option records of the last call, as JSON and as JavaScript values:
    // an answer's equations share them, so they cross over once.
    std::array<QString, 4> optionsJson;
    // Slots 0 to 3 follow the argument order: conversion, document, TeX input, SVG output.
    std::array<JSValueRef, 4> options{};

    JSValueRef optionsValue(size_t slot, const QString &json)
    {
        // Example: two inline equations in a row produce the same conversion JSON, so the second
        // call reuses slot 0's value.
        if (!options[slot] || optionsJson[slot] != json) {
            if (options[slot])
                JSValueUnprotect(global, options[slot]);
            options[slot] = JSValueMakeFromJSONString(global, JSString(json));
            // A protected value survives collections while no script object refers to it; it is
            // unprotected when it is replaced or destroyed.
            JSValueProtect(global, options[slot]);
            optionsJson[slot] = json;
        }
        return options[slot];
    }

    ~Context()
    {
        // Values are unprotected before the context they belong to is released.
        for (JSValueRef value : options) {
            if (value)
                JSValueUnprotect(global, value);
        }
        if (function)
            JSValueUnprotect(global, function);
        if (global)
            JSGlobalContextRelease(global);
    }
};

// Symbols are resolved through the dynamic linker's view of the process.
MathJax::MathJax() : MathJax(lookUpInProcess) {}

MathJax::MathJax(const SymbolLookup &lookUpSymbol) : context(std::make_unique<Context>())
{
    QFile file(QString::fromLatin1(bundlePath));
    if (!file.open(QIODevice::ReadOnly))
        throw ConversionFailure(QStringLiteral("The MathJax script is missing: %1").arg(file.errorString()));
    // Handed over as UTF-8: the script is ASCII, so the engine keeps its
    // source (which it holds for as long as the functions live) at a byte a character.
    const QByteArray script = file.readAll();

    settleJavaScriptEngineOptions();
    context->global = JSGlobalContextCreate(nullptr);
    JSValueRef exception = nullptr;
    JSEvaluateScript(context->global, JSString(script.constData()), nullptr, JSString("mathjax-bundle.js"), 1, &exception);
    if (exception)
        throw ConversionFailure(describe(context->global, exception));

    JSObjectRef globalObject = JSContextGetGlobalObject(context->global);
    JSValueRef function = JSObjectGetProperty(context->global, globalObject, JSString(functionName), &exception);
    // The property must exist and be a callable object.
    if (exception || !JSValueIsObject(context->global, function)
        || !JSObjectIsFunction(context->global, JSValueToObject(context->global, function, nullptr)))
        throw ConversionFailure(QStringLiteral("The MathJax script defines no %1").arg(QLatin1String(functionName)));
    context->function = JSValueToObject(context->global, function, nullptr);
    // Protected so that collections between calls keep the function alive.
    JSValueProtect(context->global, context->function);

    // The script's evaluation leaves garbage behind, and the engine sizes
    // its heap from what the collections find live: collected now, before
    // any function is compiled, the heap grows less under the conversions
    // to come: about 11 MiB less at rest after the warm-up.
    collectGarbageNow(context->global, lookUpSymbol);
}

MathJax::~MathJax() = default;

MathJax *MathJax::shared()
{
    // The static is initialised once and thread-safely. A failed construction is logged and never
    // retried, so every later call returns null.
    static MathJax *const instance = []() -> MathJax * {
        try {
            return new MathJax;
        } catch (const Error &error) {
            // Passed as an argument, never as the format.
            qCritical("%s", qUtf8Printable(QStringLiteral("Error creating MathJax instance: ") + error.description()));
            return nullptr;
        }
    }();
    return instance;
}

void MathJax::setConversionStartHook(std::function<void()> hook)
{
    conversionStartHook() = std::move(hook);
}

MathJax::Conversion MathJax::tex2svg(const QString &tex, const ConversionOptions &conversion,
                                     const DocumentOptions &document, const TeXInputOptions &texInput,
                                     const SVGOutputOptions &svgOutput)
{
    // Checked before locking: a non-finite number makes the call fail without touching the engine.
    const std::optional<QJsonObject> conversionJson = conversion.toJson();
    if (!conversionJson)
        throw ConversionFailure(QStringLiteral("Conversion options hold a number that is not finite"));
    const auto json = [](const QJsonObject &object) {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    };

    // The lock covers the option cache, the argument values and the call, which all share one
    // context.
    QMutexLocker lock(&mutex);
    JSGlobalContextRef global = context->global;
    JSValueRef arguments[5] = {
        JSValueMakeString(global, JSString(tex)),
        context->optionsValue(0, json(*conversionJson)),
        context->optionsValue(1, json(document.toJson())),
        context->optionsValue(2, json(texInput.toJson())),
        context->optionsValue(3, json(svgOutput.toJson())),
    };
    // Runs under the lock, once per conversion that gets this far.
    if (conversionStartHook())
        conversionStartHook()();
    JSValueRef exception = nullptr;
    JSValueRef result = JSObjectCallAsFunction(global, context->function, nullptr, 5, arguments, &exception);
    if (exception)
        throw ConversionFailure(describe(global, exception));
    JSObjectRef object = JSValueToObject(global, result, &exception);
    if (exception || !object)
        throw ConversionFailure(QStringLiteral("MathJax returned no result"));

    // A missing property reads as undefined, so `error` counts only when the script sets it to a
    // string.
    JSValueRef svg = JSObjectGetProperty(global, object, JSString("svg"), nullptr);
    JSValueRef error = JSObjectGetProperty(global, object, JSString("error"), nullptr);
    if (!JSValueIsString(global, svg))
        throw ConversionFailure(QStringLiteral("MathJax returned no SVG"));
    // The SVG text is copied out of the engine as a QString.
    Conversion conversionResult{describe(global, svg), std::nullopt};
    if (JSValueIsString(global, error))
        conversionResult.errorText = describe(global, error);
    return conversionResult;
}

} // namespace Formulo
