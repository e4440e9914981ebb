/*
 * Builds SQLite-domain errors that carry the result code and SQLite's message when it is not
 * empty.
 */
#include "services/DataStore/SqliteError.h"

#include <sqlite3.h>

AppError SqliteError::make(sqlite3 *database, int code)
{
    // A failed open may leave no connection, so the code's generic text is used instead.
    const char *message = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    return make(code, QString::fromUtf8(message));
}

AppError SqliteError::make(int code, const QString &message)
{
    QVariantMap userInfo;
    if (!message.isEmpty())
        userInfo.insert(QStringLiteral("Message"), message);
    return AppError{domain, code, userInfo};
}
