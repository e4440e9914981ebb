#pragma once

class QQuickItem;

namespace Formulo {

// A ready-made look for a LaTeX view: takes the view and gives the view to
// show. Settings a style puts in force must be set before the view is
// completed, as a view parses its text once.
class LaTeXStyle
{
public:
    virtual ~LaTeXStyle() = default;
    virtual QQuickItem *makeBody(QQuickItem *latex) const = 0;
};

// The view as it is.
class DefaultLaTeXStyle final : public LaTeXStyle
{
public:
    QQuickItem *makeBody(QQuickItem *latex) const override { return latex; }
};

// The view with HTML character references decoded and its display equations
// numbered on the right as "(n)".
class StandardLaTeXStyle final : public LaTeXStyle
{
public:
    QQuickItem *makeBody(QQuickItem *latex) const override;
};

} // namespace Formulo
