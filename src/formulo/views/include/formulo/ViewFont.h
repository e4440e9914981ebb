#pragma once

#include "formulo/Font.h"

#include <QFont>

namespace Formulo {

// The font a view states by its size: a system font of that size, or the
// body text style when no size is given (0).
Font viewFont(qreal fontSize);

// The font its text is drawn in.
QFont textFont(const Font &font);

} // namespace Formulo
