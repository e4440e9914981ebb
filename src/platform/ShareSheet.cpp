/*
 * Maps each save outcome to the name that records use.
 */
#include "platform/ShareSheet.h"

QString saveOutcomeName(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::saved: return QStringLiteral("saved");
    case SaveOutcome::isFolder: return QStringLiteral("isFolder");
    case SaveOutcome::notAllowed: return QStringLiteral("notAllowed");
    case SaveOutcome::diskFull: return QStringLiteral("diskFull");
    // failed shares the final return with any value outside the enum, so an unlisted outcome is
    // also named "failed".
    case SaveOutcome::failed: break;
    }
    return QStringLiteral("failed");
}
