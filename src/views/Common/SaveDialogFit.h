#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Fits Qt's own save dialog (drawn in the window where the desktop offers no
// dialog of its own) to a narrow window and the app's scheme: its palette
// takes `colors`, the name field has the focus with the name but its suffix
// selected, Return in it saves, and the filter and the rows' size and date
// get the whole width, the buttons a row of their own. A dialog the desktop
// draws is left as it is.
class SaveDialogFit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The FileDialog to fit.
    Q_PROPERTY(QObject *dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
    // Palette roles ("window", "text", …) and their colours.
    Q_PROPERTY(QVariantMap colors READ colors WRITE setColors NOTIFY colorsChanged)

public:
    explicit SaveDialogFit(QObject *parent = nullptr);

    QObject *dialog() const { return m_dialog; }
    void setDialog(QObject *dialog);
    QVariantMap colors() const { return m_colors; }
    void setColors(const QVariantMap &colors);

signals:
    void dialogChanged();
    void colorsChanged();

private slots:
    void dialogVisibilityChanged();
    void focusName();
    void saveOnReturn();

private:
    // The item of Qt's dialog in the window's overlay; its popup owns it.
    QQuickItem *findDrawnDialog() const;
    QQuickItem *nameField() const;
    void applyColors();
    void giveFooterTheWidth();

    QPointer<QObject> m_dialog;
    QPointer<QObject> m_drawn;
    QPointer<QQuickItem> m_drawnItem;
    QVariantMap m_colors;
    QString m_offeredName;
};
