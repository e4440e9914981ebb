#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The addresses and the maker's line fixed when the app is built (each
// address checked when the build is configured).
class AppAddresses : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString storePage READ storePage CONSTANT)
    Q_PROPERTY(QString makerSite READ makerSite CONSTANT)
    Q_PROPERTY(QString termsPage READ termsPage CONSTANT)
    Q_PROPERTY(QString privacyPage READ privacyPage CONSTANT)
    Q_PROPERTY(QString supportAddress READ supportAddress CONSTANT)
    Q_PROPERTY(QString makerNotice READ makerNotice CONSTANT)

public:
    explicit AppAddresses(QObject *parent = nullptr);

    static QString storePage();
    static QString makerSite();
    static QString termsPage();
    static QString privacyPage();
    static QString supportAddress();
    static QString makerNotice();
};
