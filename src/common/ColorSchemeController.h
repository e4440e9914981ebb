#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Decides the scheme every colour of the window resolves in. Qt 6.4 has no
// app-wide light/dark switch, so views read Resources.dark, which the root
// view binds to `dark` here: the preferred scheme when one is set, otherwise
// the desktop's, judged from the application palette and followed as it changes.
class ColorSchemeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "light", "dark", or empty to follow the desktop.
    Q_PROPERTY(QString preferredScheme READ preferredScheme WRITE setPreferredScheme NOTIFY
                       preferredSchemeChanged)
    Q_PROPERTY(bool systemDark READ isSystemDark NOTIFY systemDarkChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    explicit ColorSchemeController(QObject *parent = nullptr);

    QString preferredScheme() const { return m_preferredScheme; }
    void setPreferredScheme(const QString &scheme);
    bool isSystemDark() const { return m_systemDark; }
    bool isDark() const;

    // A palette is dark when its window background is darker than its text.
    static bool isDark(const QPalette &palette);

signals:
    void preferredSchemeChanged();
    void systemDarkChanged();
    void darkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readSystemScheme();
    void update(const std::function<void()> &change);

    QString m_preferredScheme;
    bool m_systemDark = false;
};
