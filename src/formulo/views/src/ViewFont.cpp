/*
 * Positive sizes give a system font of that size; others the body style; a fixed font wins.
 */
#include "formulo/ViewFont.h"

namespace Formulo {

Font viewFont(qreal fontSize)
{
    return fontSize > 0 ? Font::system(fontSize) : Font::textStyle(TextStyle::body);
}

QFont textFont(const Font &font)
{
    return font.fixed ? *font.fixed : uiFont(font);
}

} // namespace Formulo
