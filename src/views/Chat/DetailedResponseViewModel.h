#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The full answer's screen: the header as shown, the info row's word count
// and reading time, and its copy and share buttons. Everything is of the body.
class DetailedResponseViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY contentChanged)
    Q_PROPERTY(QString textBody READ textBody WRITE setTextBody NOTIFY contentChanged)
    // Every word capitalised, as the header shows it.
    Q_PROPERTY(QString shownSubtitle READ shownSubtitle NOTIFY contentChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY contentChanged)
    Q_PROPERTY(int readingTime READ readingTime NOTIFY contentChanged)
    Q_PROPERTY(bool isShowingShareSheet READ isShowingShareSheet WRITE setShowingShareSheet NOTIFY isShowingShareSheetChanged)

public:
    explicit DetailedResponseViewModel(QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);
    QString textBody() const { return m_textBody; }
    void setTextBody(const QString &textBody);

    QString shownSubtitle() const;
    int wordCount() const;
    int readingTime() const;

    bool isShowingShareSheet() const { return m_isShowingShareSheet; }
    void setShowingShareSheet(bool showing);

    Q_INVOKABLE void copy();
    Q_INVOKABLE void share();

signals:
    void contentChanged();
    void isShowingShareSheetChanged();

private:
    QString m_title;
    QString m_subtitle;
    QString m_textBody;
    bool m_isShowingShareSheet = false;
};
