/*
 * Answers QML's text requests from LocalizedText's argument-free accessors, from the shared
 * localization table, and with two formatted counts.
 */
#include "common/Texts.h"

#include "common/LocalizationTable.h"
#include "common/LocalizedText.h"

#include <QtDebug>

Texts::Texts(QObject *parent)
    : QObject(parent)
{
}

QString Texts::text(const QString &key) const
{
    // value() gives an empty accessor for a missing key, and the test below catches that.
    const LocalizedText::StaticText accessor = LocalizedText::staticTexts().value(key);
    if (!accessor) {
        qWarning("Texts: no text without arguments has the key \"%ls\"", qUtf16Printable(key));
        return key;
    }
    return accessor();
}

QString Texts::wording(const QString &english) const
{
    return LocalizationTable::shared().staticText(english, english);
}

QString Texts::wordCountText(int wordCount) const
{
    // QString::number adds no group separators: 1200 gives "1200 " followed by the localized words
    // text.
    return QString::number(wordCount) + QLatin1Char(' ') + LocalizedText::Chat::words();
}

QString Texts::readingTimeText(int readingTime) const
{
    return QString::number(readingTime) + QStringLiteral(" min ") + LocalizedText::Chat::read();
}
