#pragma once

#include <QColor>
#include <QObject>
#include <QSize>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The catalogue as QML sees it. Colours are asked for with the scheme of
// their place of use, so a binding such as
//     color: Resources.color("bg/Base/Primary", Resources.dark)
// follows a change of scheme; images come through the "varlo" image provider,
// which this singleton installs into its engine.
class Resources : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The window's colour scheme: dark when true.
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)

public:
    // Made by the engine only, so that its image provider is in place.
    static Resources *create(QQmlEngine *engine, QJSEngine *);

    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    // The colour at path in the dark or light scheme; transparent, with a
    // warning, for an unknown path.
    Q_INVOKABLE QColor color(const QString &path, bool dark) const;
    // "image://varlo/<path>", with the tint when it is valid.
    Q_INVOKABLE QUrl image(const QString &path, const QColor &tint = QColor()) const;
    Q_INVOKABLE bool isTemplate(const QString &path) const;
    // The artwork's own size in points; empty for an unknown path.
    Q_INVOKABLE QSize imageSize(const QString &path) const;
    // {left, top, right, bottom}: the edges that keep their size when the
    // image is stretched (for a BorderImage).
    Q_INVOKABLE QVariantMap capInsets(const QString &path) const;

signals:
    void darkChanged();

private:
    Resources() = default;

    bool m_dark = true;
};
