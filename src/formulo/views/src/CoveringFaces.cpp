#include "CoveringFaces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <optional>

namespace Formulo {

namespace {

struct ScriptRun
{
    QString text;
    QChar::Script script = QChar::Script_Common;
};

// Runs of one script; marks, digits, blanks and punctuation stay with the
// letters before them.
QList<ScriptRun> scriptRuns(const QString &text)
{
    QList<ScriptRun> runs;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype length = c > 0xffff ? 2 : 1;
        const QChar::Script script = QChar::script(c);
        const bool neutral = script == QChar::Script_Common || script == QChar::Script_Inherited;
        if (runs.isEmpty() || (!neutral && runs.last().script != QChar::Script_Common && script != runs.last().script))
            runs.append(ScriptRun());
        if (!neutral)
            runs.last().script = script;
        runs.last().text += text.mid(i, length);
        i += length;
    }
    return runs;
}

QFontDatabase::WritingSystem writingSystem(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Arabic: return QFontDatabase::Arabic;
    case QChar::Script_Hebrew: return QFontDatabase::Hebrew;
    case QChar::Script_Greek: return QFontDatabase::Greek;
    case QChar::Script_Cyrillic: return QFontDatabase::Cyrillic;
    case QChar::Script_Armenian: return QFontDatabase::Armenian;
    case QChar::Script_Georgian: return QFontDatabase::Georgian;
    case QChar::Script_Devanagari: return QFontDatabase::Devanagari;
    case QChar::Script_Bengali: return QFontDatabase::Bengali;
    case QChar::Script_Gurmukhi: return QFontDatabase::Gurmukhi;
    case QChar::Script_Gujarati: return QFontDatabase::Gujarati;
    case QChar::Script_Tamil: return QFontDatabase::Tamil;
    case QChar::Script_Telugu: return QFontDatabase::Telugu;
    case QChar::Script_Kannada: return QFontDatabase::Kannada;
    case QChar::Script_Malayalam: return QFontDatabase::Malayalam;
    case QChar::Script_Sinhala: return QFontDatabase::Sinhala;
    case QChar::Script_Thai: return QFontDatabase::Thai;
    case QChar::Script_Lao: return QFontDatabase::Lao;
    case QChar::Script_Khmer: return QFontDatabase::Khmer;
    case QChar::Script_Myanmar: return QFontDatabase::Myanmar;
    case QChar::Script_Tibetan: return QFontDatabase::Tibetan;
    case QChar::Script_Han: return QFontDatabase::SimplifiedChinese;
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return QFontDatabase::Japanese;
    case QChar::Script_Hangul: return QFontDatabase::Korean;
    default: return QFontDatabase::Any;
    }
}

// The face the font takes for a script, if it has every letter of the run.
// Asked of the font database, not by shaping: shaping a script in a face
// without it only to find that out makes Qt warn.
std::optional<QRawFont> faceFor(const ScriptRun &run, const QFont &font)
{
    const QFontDatabase::WritingSystem system = writingSystem(run.script);
    if (system == QFontDatabase::Any)
        return std::nullopt;
    const QRawFont face = QRawFont::fromFont(font, system);
    if (!face.isValid())
        return std::nullopt;
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        char32_t c = run.text.at(i).unicode();
        if (run.text.at(i).isHighSurrogate() && i + 1 < run.text.size()) {
            c = QChar::surrogateToUcs4(run.text.at(i), run.text.at(i + 1));
            ++i;
        }
        if (QChar::script(c) == run.script && !face.supportsCharacter(c))
            return std::nullopt;
    }
    return face;
}

} // namespace

QList<FacedRun> withCoveringFaces(const QString &text, const QTextCharFormat &format)
{
    const QFont font = format.font();
    QFont upright = font;
    upright.setItalic(false);
    QList<FacedRun> runs;
    for (const ScriptRun &run : scriptRuns(text)) {
        FacedRun faced{run.text, format};
        // Latin and punctuation are the text face's own.
        if (run.script != QChar::Script_Latin && run.script != QChar::Script_Common) {
            const std::optional<QRawFont> uprightFace = faceFor(run, upright);
            if (format.fontItalic()) {
                // Where the italic face lacks the script, the fallback that has
                // it may be another design than the upright text's; that one,
                // slanted, matches it.
                const std::optional<QRawFont> italicFace = faceFor(run, font);
                if (uprightFace && (!italicFace || italicFace->familyName() != uprightFace->familyName())) {
                    // Naming the upright style picks that face; asking for
                    // italic then slants it.
                    QFont slanted = font;
                    slanted.setFamilies({uprightFace->familyName()});
                    slanted.setStyleName(uprightFace->styleName());
                    faced.format.setFont(slanted);
                }
            } else if (uprightFace && uprightFace->familyName() != QFontInfo(font).family()) {
                // The face that has the letters draws the blanks and marks
                // between them too, so the whole run is shaped as one.
                QStringList families = font.families();
                if (families.isEmpty())
                    families = {font.family()};
                QFont covering = font;
                covering.setFamilies(QStringList{uprightFace->familyName()} + families);
                faced.format.setFont(covering);
            }
        }
        if (!runs.isEmpty() && runs.last().format == faced.format)
            runs.last().text += faced.text;
        else
            runs.append(faced);
    }
    return runs;
}

} // namespace Formulo
