#include "formulo/LaTeXStyle.h"

#include "formulo/LaTeXSettings.h"

#include <QJSValue>
#include <QQuickItem>

namespace Formulo {

QQuickItem *StandardLaTeXStyle::makeBody(QQuickItem *latex) const
{
    LaTeXSettingsAttached *settings = LaTeXSettingsAttached::of(latex);
    settings->setUnencodeHTML(true);
    settings->setEquationNumberMode(EquationNumberMode::right);
    // Set, not inherited: an outer format gives way to the default one.
    settings->setFormatEquationNumber(QJSValue(QJSValue::UndefinedValue));
    return latex;
}

} // namespace Formulo
