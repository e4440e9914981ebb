#pragma once

#include "common/StoragePublisher.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The pages shown once after an update, in order.
enum class WhatsNewPage { newHomeScreen = 0, tutor = 1 };

// The what's-new pages: the button moves to the next page and asks to close
// after the last. Storing the settled version is the presenter's business.
class WhatsNewViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY pageChanged)
    Q_PROPERTY(QString label READ label NOTIFY pageChanged)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    // Markdown: an inline code span and an HTML line break.
    Q_PROPERTY(QString pageDescription READ pageDescription NOTIFY pageChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY pageChanged)

public:
    explicit WhatsNewViewModel(StoragePublisher<QString> &whatsNewStorage, QObject *parent = nullptr);

    StoragePublisher<QString> &whatsNewStorage() const { return m_whatsNewStorage; }
    const QList<WhatsNewPage> &pages() const { return m_pages; }
    WhatsNewPage page() const { return m_page; }
    void setPage(WhatsNewPage page);

    // The page's place in the pages; a page not among them is recorded as
    // an error and counts as the first.
    int currentIndex() const;
    int pageCount() const { return int(m_pages.size()); }
    QString buttonTitle() const;
    QString label() const;
    QString title() const;
    QString pageDescription() const;
    QString picture() const;

    // The button: a selection haptic, then the next page or dismissRequested().
    Q_INVOKABLE void advance();

    // The scale of the page's measures for a content area of this size.
    Q_INVOKABLE double layoutFactor(double width, double height) const;

signals:
    void pageChanged();
    void dismissRequested();

private:
    StoragePublisher<QString> &m_whatsNewStorage;
    const QList<WhatsNewPage> m_pages{WhatsNewPage::newHomeScreen, WhatsNewPage::tutor};
    WhatsNewPage m_page = WhatsNewPage::newHomeScreen;
};
