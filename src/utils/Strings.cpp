/*
 * Exposes isBlank and capitalized to QML by forwarding to the global functions of the same names.
 */
#include "utils/Strings.h"

#include "utils/StringExtensions.h"

Strings::Strings(QObject *parent)
    : QObject(parent)
{
}

bool Strings::isBlank(const QString &text) const
{
    return ::isBlank(text);
}

QString Strings::capitalized(const QString &text) const
{
    return ::capitalized(text);
}
