#pragma once

#include <QString>

// An answer of prose with ten inline and display equations, new for each
// `seed`; long enough for the chat's preview form.
inline QString tenEquationAnswer(int seed)
{
    QString text = QStringLiteral("Title: Step by step\nSubtitle: answer %1\n").arg(seed);
    for (int i = 0; i < 10; ++i) {
        const int n = seed * 100 + i;
        if (i % 3 == 2)
            text += QStringLiteral("We integrate term by term:\n$$\\int_0^{%1} x^2\\,dx = \\frac{%1^3}{3}$$\n\n").arg(n);
        else
            text += QStringLiteral("The value $x_{%1} = \\frac{%1}{2} + \\sqrt{%1}$ follows from the step before, "
                                   "as the question asked us to show.\n\n").arg(n);
    }
    return text + QStringLiteral("That is the whole answer.");
}
