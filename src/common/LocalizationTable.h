#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

// The app's texts in the user's language: the translation of a key when the
// language's file has one, else the English default the caller gives.
// Translations are JSON files named by language tag ("de.json", "pt-BR.json"),
// each an object of key -> text.
class LocalizationTable
{
public:
    LocalizationTable(const QString &translationsDirectory, const QLocale &locale);

    // The table of the current locale over the translations in the resources,
    // made on first use and kept for the process.
    static const LocalizationTable &shared();

    // A text without arguments; a doubled per-cent sign shows as one.
    // A text known only by its English wording is looked up as staticText(english, english).
    QString staticText(const QString &key, const QString &englishDefault) const;

    // A text whose "%d" placeholders take the numbers in order, written in decimal.
    QString formattedText(const QString &key, const QString &englishDefault,
                          const QList<int> &numbers) const;

private:
    QString entry(const QString &key, const QString &englishDefault) const;

    QHash<QString, QString> m_translations;
};
