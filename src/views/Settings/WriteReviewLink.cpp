/*
 * Parses the store page strictly, refuses relative or hostless addresses, and then replaces any
 * query with action=write-review.
 */
#include "views/Settings/WriteReviewLink.h"

#include <QUrlQuery>

std::optional<QUrl> writeReviewLink(const QString &storePage)
{
    QUrl url(storePage, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("write-review"));
    url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}
