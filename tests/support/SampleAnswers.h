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

} // namespace SampleAnswers
