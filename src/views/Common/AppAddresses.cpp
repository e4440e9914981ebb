/*
 * Gives QML the build-time addresses and maker's line. Each getter returns a literal from a macro
 * the build defines.
 */
#include "views/Common/AppAddresses.h"

AppAddresses::AppAddresses(QObject *parent)
    : QObject(parent)
{
}

QString AppAddresses::storePage()
{
    return QStringLiteral(VARLO_STORE_PAGE);
}

QString AppAddresses::makerSite()
{
    return QStringLiteral(VARLO_MAKER_SITE);
}

QString AppAddresses::termsPage()
{
    return QStringLiteral(VARLO_TERMS_PAGE);
}

QString AppAddresses::privacyPage()
{
    return QStringLiteral(VARLO_PRIVACY_PAGE);
}

QString AppAddresses::supportAddress()
{
    return QStringLiteral(VARLO_SUPPORT_ADDRESS);
}

QString AppAddresses::makerNotice()
{
    return QStringLiteral(VARLO_MAKER_NOTICE);
}
