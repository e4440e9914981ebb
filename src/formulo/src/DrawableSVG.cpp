/*
 * Rewrites markup so each svg element nested in the root becomes a g element whose transform
 * reproduces the nested viewport: move to x and y, scale the viewBox to width and height, then
 * shift by minus the viewBox origin. Unreadable or absent attributes fall back to zero, or to
 * width and height for the viewBox size. Nested start tags are found by regular expression, and
 * every closing svg tag but the last becomes </g>.
 */
#include "DrawableSVG.h"

#include "CNumber.h"

#include <QRegularExpression>
#include <QStringList>

namespace Formulo {

namespace {

double attribute(const QString &tag, const QString &name, double fallback)
{
    const QRegularExpression pattern(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
    const QRegularExpressionMatch match = pattern.match(tag);
    // A value that is not a plain C number, such as "2ex", gives the fallback.
    return match.hasMatch() ? readCNumber(match.captured(1)).value_or(fallback) : fallback;
}

QString groupFor(const QString &tag)
{
    const double x = attribute(tag, QStringLiteral("x"), 0);
    const double y = attribute(tag, QStringLiteral("y"), 0);
    const double width = attribute(tag, QStringLiteral("width"), 0);
    const double height = attribute(tag, QStringLiteral("height"), 0);
    double viewX = 0, viewY = 0, viewWidth = width, viewHeight = height;
    static const QRegularExpression viewBoxPattern(QStringLiteral("\\sviewBox=\"([^\"]*)\""));
    const QRegularExpressionMatch viewBox = viewBoxPattern.match(tag);
    if (viewBox.hasMatch()) {
        const QStringList parts = viewBox.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A viewBox not made of four space-separated values is ignored.
        if (parts.size() == 4) {
            viewX = readCNumber(parts[0]).value_or(0);
            viewY = readCNumber(parts[1]).value_or(0);
            viewWidth = readCNumber(parts[2]).value_or(width);
            viewHeight = readCNumber(parts[3]).value_or(height);
        }
    }
    // Width 10 over a view width of 20 gives scale 0.5; a view width of zero or less keeps scale
    // 1.
    const double scaleX = viewWidth > 0 ? width / viewWidth : 1;
    const double scaleY = viewHeight > 0 ? height / viewHeight : 1;
    return QStringLiteral("<g transform=\"translate(%1 %2) scale(%3 %4) translate(%5 %6)\">")
        .arg(x, 0, 'g', 10).arg(y, 0, 'g', 10).arg(scaleX, 0, 'g', 10).arg(scaleY, 0, 'g', 10)
        .arg(-viewX, 0, 'g', 10).arg(-viewY, 0, 'g', 10);
}

} // namespace

QByteArray drawableSVG(const QByteArray &markup)
{
    const qsizetype rootEnd = markup.indexOf('>');
    // Without an svg start tag after the root's first '>' the markup is returned as it came.
    if (rootEnd < 0 || markup.indexOf("<svg", rootEnd) < 0)
        return markup;

    QString text = QString::fromUtf8(markup);
    static const QRegularExpression nestedStart(QStringLiteral("<svg\\b[^>]*>"));
    QString result = text.left(rootEnd + 1);
    qsizetype copied = rootEnd + 1;
    auto starts = nestedStart.globalMatch(text, rootEnd + 1);
    while (starts.hasNext()) {
        const QRegularExpressionMatch start = starts.next();
        result += QStringView(text).mid(copied, start.capturedStart() - copied);
        result += groupFor(start.captured());
        copied = start.capturedEnd();
    }
    result += QStringView(text).mid(copied);

    // Every closing tag but the root's closes a nested one.
    qsizetype rootClose = result.lastIndexOf(QLatin1String("</svg>"));
    qsizetype at = result.indexOf(QLatin1String("</svg>"));
    while (at >= 0 && at < rootClose) {
        // Each swap shortens the text by two, so the root's closing index moves back two; the
        // search resumes at the swapped tag.
        result.replace(at, 6, QLatin1String("</g>"));
        rootClose -= 2;
        at = result.indexOf(QLatin1String("</svg>"), at);
    }
    return result.toUtf8();
}

} // namespace Formulo
