#pragma once

#include "formulo/RenderingSettings.h"

#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Formulo {

// The rendering settings of one object, as QML sees them through
// `LaTeXSettings.<name>`: reading gives the value in force there (set on the
// object itself, else on its nearest ancestor that set it, else the
// default); writing sets it for the object and everything inside it.
class LaTeXSettingsAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Formulo::ImageRenderingMode imageRenderingMode READ imageRenderingMode WRITE setImageRenderingMode
                   RESET resetImageRenderingMode NOTIFY changed)
    Q_PROPERTY(Formulo::ErrorMode errorMode READ errorMode WRITE setErrorMode RESET resetErrorMode NOTIFY changed)
    Q_PROPERTY(bool unencodeHTML READ unencodeHTML WRITE setUnencodeHTML RESET resetUnencodeHTML NOTIFY changed)
    Q_PROPERTY(Formulo::ParsingMode parsingMode READ parsingMode WRITE setParsingMode RESET resetParsingMode
                   NOTIFY changed)
    Q_PROPERTY(Formulo::BlockMode blockMode READ blockMode WRITE setBlockMode RESET resetBlockMode NOTIFY changed)
    Q_PROPERTY(bool processEscapes READ processEscapes WRITE setProcessEscapes RESET resetProcessEscapes
                   NOTIFY changed)
    Q_PROPERTY(Formulo::EquationNumberMode equationNumberMode READ equationNumberMode WRITE setEquationNumberMode
                   RESET resetEquationNumberMode NOTIFY changed)
    Q_PROPERTY(int equationNumberStart READ equationNumberStart WRITE setEquationNumberStart
                   RESET resetEquationNumberStart NOTIFY changed)
    Q_PROPERTY(qreal equationNumberOffset READ equationNumberOffset WRITE setEquationNumberOffset
                   RESET resetEquationNumberOffset NOTIFY changed)
    // A function from the number to its text; undefined means "(n)".
    Q_PROPERTY(QJSValue formatEquationNumber READ formatEquationNumber WRITE setFormatEquationNumber
                   RESET resetFormatEquationNumber NOTIFY changed)
    Q_PROPERTY(Formulo::RenderingStyle renderingStyle READ renderingStyle WRITE setRenderingStyle
                   RESET resetRenderingStyle NOTIFY changed)
    // null for none, or { duration: ms, easing: Easing.<type> }.
    Q_PROPERTY(QVariant renderingAnimation READ renderingAnimation WRITE setRenderingAnimation
                   RESET resetRenderingAnimation NOTIFY changed)

public:
    explicit LaTeXSettingsAttached(QObject *object);
    ~LaTeXSettingsAttached() override;

    // The settings in force at `object`.
    static RenderingSettings settingsFor(const QObject *object);
    // The object's own settings object, made when missing.
    static LaTeXSettingsAttached *of(QObject *object);

    RenderingSettings settings() const { return settingsFor(object); }

    ImageRenderingMode imageRenderingMode() const { return settings().imageRenderingMode; }
    void setImageRenderingMode(ImageRenderingMode value) { assign(own.imageRenderingMode, value); }
    void resetImageRenderingMode() { assign(own.imageRenderingMode, std::nullopt); }
    ErrorMode errorMode() const { return settings().errorMode; }
    void setErrorMode(ErrorMode value) { assign(own.errorMode, value); }
    void resetErrorMode() { assign(own.errorMode, std::nullopt); }
    bool unencodeHTML() const { return settings().unencodeHTML; }
    void setUnencodeHTML(bool value) { assign(own.unencodeHTML, value); }
    void resetUnencodeHTML() { assign(own.unencodeHTML, std::nullopt); }
    ParsingMode parsingMode() const { return settings().parsingMode; }
    void setParsingMode(ParsingMode value) { assign(own.parsingMode, value); }
    void resetParsingMode() { assign(own.parsingMode, std::nullopt); }
    BlockMode blockMode() const { return settings().blockMode; }
    void setBlockMode(BlockMode value) { assign(own.blockMode, value); }
    void resetBlockMode() { assign(own.blockMode, std::nullopt); }
    bool processEscapes() const { return settings().processEscapes; }
    void setProcessEscapes(bool value) { assign(own.processEscapes, value); }
    void resetProcessEscapes() { assign(own.processEscapes, std::nullopt); }
    EquationNumberMode equationNumberMode() const { return settings().equationNumberMode; }
    void setEquationNumberMode(EquationNumberMode value) { assign(own.equationNumberMode, value); }
    void resetEquationNumberMode() { assign(own.equationNumberMode, std::nullopt); }
    int equationNumberStart() const { return settings().equationNumberStart; }
    void setEquationNumberStart(int value) { assign(own.equationNumberStart, value); }
    void resetEquationNumberStart() { assign(own.equationNumberStart, std::nullopt); }
    qreal equationNumberOffset() const { return settings().equationNumberOffset; }
    void setEquationNumberOffset(qreal value) { assign(own.equationNumberOffset, value); }
    void resetEquationNumberOffset() { assign(own.equationNumberOffset, std::nullopt); }
    QJSValue formatEquationNumber() const;
    void setFormatEquationNumber(const QJSValue &value);
    void resetFormatEquationNumber() { assign(own.formatEquationNumber, std::nullopt); }
    RenderingStyle renderingStyle() const { return settings().renderingStyle; }
    void setRenderingStyle(RenderingStyle value) { assign(own.renderingStyle, value); }
    void resetRenderingStyle() { assign(own.renderingStyle, std::nullopt); }
    QVariant renderingAnimation() const;
    void setRenderingAnimation(const QVariant &value);
    void resetRenderingAnimation() { assign(own.renderingAnimation, std::nullopt); }

signals:
    // Something that may change the settings in force here changed.
    void changed();

private:
    // The values set on this object; the rest are inherited.
    struct Own
    {
        std::optional<ImageRenderingMode> imageRenderingMode;
        std::optional<ErrorMode> errorMode;
        std::optional<bool> unencodeHTML;
        std::optional<ParsingMode> parsingMode;
        std::optional<BlockMode> blockMode;
        std::optional<bool> processEscapes;
        std::optional<EquationNumberMode> equationNumberMode;
        std::optional<int> equationNumberStart;
        std::optional<qreal> equationNumberOffset;
        std::optional<QJSValue> formatEquationNumber;
        std::optional<RenderingStyle> renderingStyle;
        // Set to none is a value of its own: it hides an ancestor's animation.
        std::optional<std::optional<RenderingAnimation>> renderingAnimation;
    };

    template<typename T, typename V>
    void assign(std::optional<T> &field, const V &value)
    {
        field = value;
        announceToAll();
    }
    void applyTo(RenderingSettings &settings) const;
    // Every settings object re-reads: a value set here can reach any of them.
    static void announceToAll();

    QObject *object;
    Own own;
};

// `LaTeXSettings.errorMode: LaTeXSettings.ErrorMode.error` sets a rendering
// setting on any item for it and everything inside it.
class LaTeXSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LaTeXSettings only offers attached properties and enumerations")
    QML_ATTACHED(Formulo::LaTeXSettingsAttached)
    QML_EXTENDED_NAMESPACE(Formulo)

public:
    static LaTeXSettingsAttached *qmlAttachedProperties(QObject *object);
};

} // namespace Formulo
