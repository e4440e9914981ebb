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

// Twenty equations of mixed kinds (fractions, matrices, roots, long sums,
// integrals, cases), a third of them displayed, new for each seed.
inline QString twentyEquationAnswer(int seed)
{
    QString text = QStringLiteral("Title: Worked example\nFirst we read the question carefully and note what is "
                                  "given and what is asked.\n\n");
    for (int i = 0; i < 20; ++i) {
        const int n = seed * 97 + i;
        QString equation;
        switch (i % 6) {
        case 0: equation = QStringLiteral("\\frac{%1}{%2} + \\frac{%2}{%3}").arg(n).arg(n + 1).arg(n + 2); break;
        case 1: equation = QStringLiteral("\\begin{pmatrix} %1 & %2 \\\\ %3 & %4 \\end{pmatrix}").arg(n).arg(n + 1).arg(n + 2).arg(n + 3); break;
        case 2: equation = QStringLiteral("\\sqrt{%1 + \\sqrt[3]{%2}}").arg(n).arg(2 * n); break;
        case 3: equation = QStringLiteral("\\sum_{k=1}^{%1} \\left(k^2 + \\frac{k}{%2}\\right) = %3").arg(n).arg(n + 1).arg(n * 3); break;
        case 4: equation = QStringLiteral("\\int_{0}^{%1} e^{-x^2}\\,dx").arg(n); break;
        default: equation = QStringLiteral("f(x) = \\begin{cases} x^{%1} & x \\ge 0 \\\\ -x & x < 0 \\end{cases}").arg(n); break;
        }
        if (i % 3 == 2)
            text += QStringLiteral("Then\n$$%1$$\n\n").arg(equation);
        else
            text += QStringLiteral("Step %1 gives $%2$ as the value we need.\n\n").arg(i + 1).arg(equation);
    }
    return text + QStringLiteral("That is the answer.");
}
