#include "CoveringFaces.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <optional>

namespace Formulo {

namespace {

// Runs of one script; marks, digits and punctuation stay with the letters
// before them.
QList<QString> scriptRuns(const QString &text)
{
    QList<QString> runs;
    QChar::Script current = QChar::Script_Common;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype length = c > 0xffff ? 2 : 1;
        const QChar::Script script = QChar::script(c);
        const bool neutral = script == QChar::Script_Common || script == QChar::Script_Inherited;
        if (runs.isEmpty() || (!neutral && current != QChar::Script_Common && script != current))
            runs.append(QString());
        if (!neutral)
            current = script;
        runs.last() += text.mid(i, length);
        i += length;
    }
    return runs;
}

// The face that draws most of a text's glyphs, if every glyph has one.
std::optional<QRawFont> mainFace(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::optional<QRawFont> face;
    qsizetype most = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        if (run.glyphIndexes().contains(0))
            return std::nullopt;
        if (run.glyphIndexes().size() > most) {
            most = run.glyphIndexes().size();
            face = run.rawFont();
        }
    }
    return face;
}

} // namespace

QList<FacedRun> withCoveringFaces(const QString &text, const QTextCharFormat &format)
{
    if (!format.fontItalic())
        return {{text, format}};
    QList<FacedRun> runs;
    QFont upright = format.font();
    upright.setItalic(false);
    for (const QString &run : scriptRuns(text)) {
        FacedRun faced{run, format};
        // Where the italic face lacks the script, the fallback that has it
        // may be another design than the upright text's; that one, slanted,
        // matches it.
        const std::optional<QRawFont> uprightFace = mainFace(run, upright);
        const std::optional<QRawFont> italicFace = mainFace(run, format.font());
        if (uprightFace && (!italicFace || italicFace->familyName() != uprightFace->familyName())) {
            // Naming the upright style picks that face; asking for italic
            // then slants it.
            QFont slanted = format.font();
            slanted.setFamilies({uprightFace->familyName()});
            slanted.setStyleName(uprightFace->styleName());
            faced.format.setFont(slanted);
        }
        if (!runs.isEmpty() && runs.last().format == faced.format)
            runs.last().text += faced.text;
        else
            runs.append(faced);
    }
    return runs;
}

} // namespace Formulo
