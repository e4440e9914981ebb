/*
 * Attached LaTeXSettings objects hold their own optional overrides, and settingsFor resolves
 * effective RenderingSettings by walking from an object up through its parent items, or QObject
 * parents, applying each attached object found from the outermost in. A process-wide list of live
 * attached objects lets announceToAll signal every one of them. Each attached object on an item
 * also emits changed when the item's parent or window changes, since that changes the chain.
 * Animation values are kept as RenderingAnimation and turned to and from QML maps of duration and
 * easing.
 */
#include "formulo/LaTeXSettings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <vector>

namespace Formulo {

namespace {

std::vector<LaTeXSettingsAttached *> &liveSettings()
{
    // Created on first use; the constructor adds each attached object and the destructor removes
    // it.
    static std::vector<LaTeXSettingsAttached *> all;
    return all;
}

const QObject *enclosing(const QObject *object)
{
    // The parent item comes before the QObject parent, so lookups follow the visual tree.
    if (const auto *item = qobject_cast<const QQuickItem *>(object); item && item->parentItem())
        return item->parentItem();
    return object->parent();
}

LaTeXSettingsAttached *existingSettings(const QObject *object)
{
    return qobject_cast<LaTeXSettingsAttached *>(
        qmlAttachedPropertiesObject<LaTeXSettings>(const_cast<QObject *>(object), false));
}

std::optional<RenderingAnimation> animationFrom(const QVariant &value)
{
    QVariant plain = value;
    // A QML object arrives wrapped in a QJSValue and is unwrapped into a plain map first.
    if (plain.canConvert<QJSValue>() && plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    if (!plain.isValid() || plain.isNull())
        return std::nullopt;
    const QVariantMap map = plain.toMap();
    RenderingAnimation animation;
    // Missing keys take defaults: a map holding only a duration of 400 gives 400 ms with InOutQuad
    // easing.
    animation.durationMs = map.value(QStringLiteral("duration"), 250).toInt();
    animation.curve = QEasingCurve(
        static_cast<QEasingCurve::Type>(map.value(QStringLiteral("easing"), QEasingCurve::InOutQuad).toInt()));
    return animation;
}

QVariant variantFrom(const std::optional<RenderingAnimation> &animation)
{
    // No animation reads back as null.
    if (!animation)
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("duration"), animation->durationMs},
                       {QStringLiteral("easing"), int(animation->curve.type())}};
}

} // namespace

LaTeXSettingsAttached::LaTeXSettingsAttached(QObject *object) : QObject(object), object(object)
{
    liveSettings().push_back(this);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        connect(item, &QQuickItem::parentChanged, this, &LaTeXSettingsAttached::changed);
        connect(item, &QQuickItem::windowChanged, this, &LaTeXSettingsAttached::changed);
    }
}

LaTeXSettingsAttached::~LaTeXSettingsAttached()
{
    // Removes this object from the live list so announceToAll never reaches it once destroyed.
    std::erase(liveSettings(), this);
}

RenderingSettings LaTeXSettingsAttached::settingsFor(const QObject *object)
{
    // Nearest first; applied from the outermost in, so the nearest wins.
    std::vector<const LaTeXSettingsAttached *> chain;
    for (const QObject *at = object; at; at = enclosing(at)) {
        // Objects with no attached settings add nothing to the chain.
        if (const LaTeXSettingsAttached *settings = existingSettings(at))
            chain.push_back(settings);
    }
    // Starts from the defaults, so a field no object sets keeps its default.
    RenderingSettings settings;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->applyTo(settings);
    return settings;
}

LaTeXSettingsAttached *LaTeXSettingsAttached::of(QObject *object)
{
    return qobject_cast<LaTeXSettingsAttached *>(qmlAttachedPropertiesObject<LaTeXSettings>(object, true));
}

void LaTeXSettingsAttached::applyTo(RenderingSettings &settings) const
{
    // Each field overrides only when this object set it.
    if (own.imageRenderingMode) settings.imageRenderingMode = *own.imageRenderingMode;
    if (own.errorMode) settings.errorMode = *own.errorMode;
    if (own.unencodeHTML) settings.unencodeHTML = *own.unencodeHTML;
    if (own.parsingMode) settings.parsingMode = *own.parsingMode;
    if (own.blockMode) settings.blockMode = *own.blockMode;
    if (own.processEscapes) settings.processEscapes = *own.processEscapes;
    if (own.equationNumberMode) settings.equationNumberMode = *own.equationNumberMode;
    if (own.equationNumberStart) settings.equationNumberStart = *own.equationNumberStart;
    if (own.equationNumberOffset) settings.equationNumberOffset = *own.equationNumberOffset;
    if (own.formatEquationNumber) {
        if (own.formatEquationNumber->isCallable()) {
            // An error or undefined result falls back to the default format for that number.
            settings.formatEquationNumber = [format = *own.formatEquationNumber](int number) mutable {
                const QJSValue text = format.call({number});
                return text.isError() || text.isUndefined() ? defaultEquationNumberFormat(number) : text.toString();
            };
        } else {
            // A set value that can't be called, such as undefined, restores the default format
            // over any outer one.
            settings.formatEquationNumber = defaultEquationNumberFormat;
        }
    }
    if (own.renderingStyle) settings.renderingStyle = *own.renderingStyle;
    if (own.renderingAnimation) settings.renderingAnimation = *own.renderingAnimation;
}

QJSValue LaTeXSettingsAttached::formatEquationNumber() const
{
    // Returns the nearest object's value, as settingsFor's nearest-wins order would.
    for (const QObject *at = object; at; at = enclosing(at)) {
        if (const LaTeXSettingsAttached *settings = existingSettings(at); settings && settings->own.formatEquationNumber)
            return *settings->own.formatEquationNumber;
    }
    return QJSValue(QJSValue::UndefinedValue);
}

void LaTeXSettingsAttached::setFormatEquationNumber(const QJSValue &value)
{
    assign(own.formatEquationNumber, value);
}

QVariant LaTeXSettingsAttached::renderingAnimation() const
{
    return variantFrom(settings().renderingAnimation);
}

void LaTeXSettingsAttached::setRenderingAnimation(const QVariant &value)
{
    assign(own.renderingAnimation, animationFrom(value));
}

void LaTeXSettingsAttached::announceToAll()
{
    // Copied: a listener may make or destroy settings objects.
    const std::vector<LaTeXSettingsAttached *> all = liveSettings();
    for (LaTeXSettingsAttached *settings : all) {
        // Skips objects an earlier listener destroyed while they were still in the copy.
        if (std::find(liveSettings().begin(), liveSettings().end(), settings) != liveSettings().end())
            emit settings->changed();
    }
}

LaTeXSettingsAttached *LaTeXSettings::qmlAttachedProperties(QObject *object)
{
    // The attached object is parented to the object it serves, so it is destroyed with it.
    return new LaTeXSettingsAttached(object);
}

} // namespace Formulo
