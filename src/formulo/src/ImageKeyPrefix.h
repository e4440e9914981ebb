#pragma once

#include "formulo/SVG.h"

#include "Sha256.h"

#include <memory>

namespace Formulo {

// The SHA-256 state of an image key's JSON after its whole SVG record: the
// record dominates the key's bytes, and only the x-height varies per lookup.
struct ImageKeyPrefix
{
    SVG record; // without a prefix of its own
    Sha256 digest;

    // Nothing when the record does not encode.
    static std::shared_ptr<const ImageKeyPrefix> make(const SVG &svg);
    // True when `svg` still holds what the digest was made from.
    bool describes(const SVG &svg) const;
};

} // namespace Formulo
