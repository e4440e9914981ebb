#pragma once

#include <QString>

namespace SampleAnswers {

// Over 50 words with a title header and a display equation: shown in the
// detailed answer, not as a card.
inline const QString titledLong = QStringLiteral(
    "Title: Area of a circle\nSubtitle: radius 2\n"
    "To find the area we use the formula $$A = \\pi r^2$$ where r is the radius of the circle. "
    "Substituting the radius of two gives four pi, which is roughly twelve point five seven square units. "
    "The circumference, for comparison, is two pi r, that is four pi as well, a coincidence of this radius only. "
    "Try a radius of three to see them differ.");

// 15 to 50 words, no formula: a card with copy and share.
inline const QString plainCard = QStringLiteral(
    "The area of a circle is pi times the square of its radius. With a radius of two "
    "the area is four pi, about 12.57 square units.");

// Over 50 words, no title: a preview that opens the detailed answer.
inline const QString photosynthesis = QStringLiteral(
    "Plants take in light, water and carbon dioxide and make sugar and oxygen from them. "
    "The light is caught by chlorophyll in the leaves, which splits water and frees the oxygen. "
    "The energy won drives the making of sugar from carbon dioxide in a cycle of steps that "
    "run in the stroma of the chloroplast, day after day.");

} // namespace SampleAnswers
