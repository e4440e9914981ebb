/*
 * The constructor picks a single language file for the locale and loads its string entries into a
 * hash. Each lookup takes the translation, or the caller's English default when the key is
 * missing. The text then goes through substitute, which expands "%%" and fills "%d" from the
 * numbers given. When no file matches, the hash is empty and every text is its default after
 * substitution.
 */
#include "common/LocalizationTable.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

// The language file for the locale: each preferred language tag, then the tag
// with its trailing subtags dropped ("de-AT" -> "de"), first match wins.
QString languageFile(const QDir &directory, const QLocale &locale)
{
    // tag is a copy, so truncating it leaves the locale's list untouched. "pt-BR" tries pt-BR.json
    // first, then pt.json.
    for (QString tag : locale.uiLanguages()) {
        while (!tag.isEmpty()) {
            const QString path = directory.filePath(tag + QStringLiteral(".json"));
            if (QFile::exists(path))
                return path;
            const qsizetype dash = tag.lastIndexOf(u'-');
            // A tag without a dash truncates to empty, which ends the inner loop and moves on to
            // the next preferred language.
            tag.truncate(dash < 0 ? 0 : dash);
        }
    }
    return {};
}

QHash<QString, QString> readTranslations(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Cannot read translations" << path << file.errorString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qWarning().noquote() << "Ignoring translations" << path << error.errorString();
        return {};
    }
    QHash<QString, QString> translations;
    const QJsonObject entries = document.object();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // Values that are not strings are skipped, so those keys fall back to their English
        // default.
        if (it->isString())
            translations.insert(it.key(), it->toString());
    }
    return translations;
}

// Our own reading of the two specifiers the texts use: "%%" is a per-cent sign,
// "%d" takes the next number. Anything else stays as written, and a "%d"
// without a number left stays "%d".
QString substitute(const QString &text, const QList<int> &numbers)
{
    QString result;
    result.reserve(text.size());
    qsizetype nextNumber = 0;
    // Example: "%d of %d, 50%%" with {3} gives "3 of %d, 50%". The second "%d" has no number left
    // to take.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // At the last character, following is a null QChar, so a trailing "%" is copied as
        // written.
        const QChar following = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == u'%' && following == u'%') {
            result += u'%';
            ++i;
        } else if (c == u'%' && following == u'd' && nextNumber < numbers.size()) {
            result += QString::number(numbers.at(nextNumber++));
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

LocalizationTable::LocalizationTable(const QString &translationsDirectory, const QLocale &locale)
{
    const QString path = languageFile(QDir(translationsDirectory), locale);
    if (!path.isEmpty())
        m_translations = readTranslations(path);
}

const LocalizationTable &LocalizationTable::shared()
{
    static const LocalizationTable table(QStringLiteral(":/Varlo/translations"), QLocale());
    return table;
}

QString LocalizationTable::staticText(const QString &key, const QString &englishDefault) const
{
    // With no numbers, every "%d" stays as written, while "%%" still collapses to one sign.
    return substitute(entry(key, englishDefault), {});
}

QString LocalizationTable::formattedText(const QString &key, const QString &englishDefault,
                                         const QList<int> &numbers) const
{
    return substitute(entry(key, englishDefault), numbers);
}

QString LocalizationTable::entry(const QString &key, const QString &englishDefault) const
{
    return m_translations.value(key, englishDefault);
}
