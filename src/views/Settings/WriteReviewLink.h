#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The store page opened on its write-review form: the page's address with
// its query replaced by the one item action=write-review. None when the
// address is not an absolute web address.
std::optional<QUrl> writeReviewLink(const QString &storePage);
