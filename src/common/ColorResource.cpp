/*
 * Resolves a named colour by looking it up in its bundle and taking the variant for the scheme.
 */
#include "common/ColorResource.h"

QColor ColorResource::color(ColorScheme scheme) const
{
    const ResourceBundle::ColorEntry *entry = bundle->color(name);
    if (!entry) {
        qCWarning(lcResources) << "Unknown colour resource" << name;
        return QColor(Qt::transparent);
    }
    return scheme == ColorScheme::dark ? entry->dark : entry->light;
}
