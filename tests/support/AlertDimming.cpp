/*
 * Tells whether a colour seen under the alert shade equals the unshaded colour darkened by that
 * shade.
 */
#include "support/AlertDimming.h"

namespace AlertDimming {

QString fault(const QColor &before, const QColor &after, bool dark)
{
    // Black at 48 % keeps 52 % of each channel, so 200 should read 104, within 2.
    const qreal kept = dark ? 0.52 : 0.8;
    const bool dimmed = qAbs(before.red() * kept - after.red()) <= 2
        && qAbs(before.green() * kept - after.green()) <= 2 && qAbs(before.blue() * kept - after.blue()) <= 2;
    return dimmed ? QString() : before.name() + QStringLiteral(" under the dimming became ") + after.name();
}

} // namespace AlertDimming
