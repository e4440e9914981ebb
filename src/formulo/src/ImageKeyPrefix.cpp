#include "ImageKeyPrefix.h"

namespace Formulo {

std::shared_ptr<const ImageKeyPrefix> ImageKeyPrefix::make(const SVG &svg)
{
    const std::optional<QByteArray> encoded = svg.encoded();
    if (!encoded)
        return nullptr;
    auto prefix = std::make_shared<ImageKeyPrefix>();
    prefix->record = {svg.data, svg.geometry, svg.errorText, nullptr};
    // The key's JSON is {"svg":<record>,"xHeight":<number>}.
    prefix->digest.addData("{\"svg\":");
    prefix->digest.addData(*encoded);
    return prefix;
}

bool ImageKeyPrefix::describes(const SVG &svg) const
{
    // The markup is compared by identity: a changed copy no longer shares it.
    return record.data.isSharedWith(svg.data) && record.geometry == svg.geometry
        && record.errorText == svg.errorText;
}

} // namespace Formulo
