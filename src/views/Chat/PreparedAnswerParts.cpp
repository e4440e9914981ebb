#include "views/Chat/PreparedAnswerParts.h"

#include <QList>
#include <QMutex>

namespace PreparedAnswerParts {

namespace {

struct Entry
{
    QString text;
    AnswerText::Parts parts;
};

// A reopened conversation keeps one entry per answer until its rows come;
// parts no row took go, oldest first.
constexpr qsizetype maximumEntries = 64;

QMutex mutex;
QList<Entry> newestFirst;

} // namespace

void keep(const QString &text, const AnswerText::Parts &parts)
{
    QMutexLocker locker(&mutex);
    newestFirst.removeIf([&](const Entry &entry) { return entry.text == text; });
    newestFirst.prepend({text, parts});
    while (newestFirst.size() > maximumEntries)
        newestFirst.removeLast();
}

std::optional<AnswerText::Parts> take(const QString &text)
{
    QMutexLocker locker(&mutex);
    for (qsizetype i = 0; i < newestFirst.size(); ++i) {
        if (newestFirst[i].text == text)
            return newestFirst.takeAt(i).parts;
    }
    return std::nullopt;
}

} // namespace PreparedAnswerParts
