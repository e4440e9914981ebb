#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppSettings;

// The camera-permission card's link to the app's page in the system settings.
class PermissionCard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder with the card")

public:
    // `settings` must outlive the card.
    explicit PermissionCard(AppSettings &settings, QObject *parent = nullptr);

    // Opens the settings page; the card stays shown. Without an address,
    // an empty non-fatal record and nothing else.
    Q_INVOKABLE void openSettings();

private:
    AppSettings &m_settings;
};
