/*
 * Supplies the Markdown inputs that right-to-left rendering tests feed to the app: block samples
 * covering six constructs in three scripts, and short inline answers in eight scripts plus three
 * small right-to-left cases. Each entry carries its expected direction next to its text, so a test
 * can check layout against the flag. Both lists are built from literals on each call, so callers
 * may change their copies freely.
 */
#pragma once

#include <QList>
#include <QString>

// The same Markdown blocks written in Arabic, Hebrew and English: what a
// right-to-left answer must show as well as a left-to-right one.
namespace ScriptSamples {

struct Sample
{
    const char *construct; // "bullets", "numbers", "tasks", "nested", "quote", "table"
    const char *script;    // "arabic", "hebrew", "english"
    // True for the Arabic and Hebrew entries and false for the English ones; a test compares the
    // rendered direction with this flag rather than working it out from the text.
    bool rightToLeft;
    // Within one construct the three scripts share one shape: the same item count, nesting depth,
    // quote lines or table rows, which lets a test compare them line for line.
    QString markdown;
};

// Eighteen entries, grouped by construct in the order bullets, numbers, tasks, nested, quote,
// table, and within each group Arabic, Hebrew, English; nested lists indent by two spaces per
// level, and each task list has one checked and one open box.
inline QList<Sample> markdownBlocks()
{
    return {
        {"bullets", "arabic", true, QStringLiteral("- التفاح\n- البرتقال الحلو\n- الموز")},
        {"bullets", "hebrew", true, QStringLiteral("- תפוח\n- תפוז מתוק\n- בננה")},
        {"bullets", "english", false, QStringLiteral("- apple\n- sweet orange\n- banana")},
        {"numbers", "arabic", true, QStringLiteral("1. اقرأ السؤال\n2. اكتب المعادلة\n3. احسب الناتج")},
        {"numbers", "hebrew", true, QStringLiteral("1. קרא את השאלה\n2. כתוב את המשוואה\n3. חשב את התוצאה")},
        {"numbers", "english", false, QStringLiteral("1. Read the question\n2. Write the equation\n3. Work it out")},
        {"tasks", "arabic", true, QStringLiteral("- [x] قرأت الفصل\n- [ ] أجب عن الأسئلة")},
        {"tasks", "hebrew", true, QStringLiteral("- [x] קראתי את הפרק\n- [ ] ענה על השאלות")},
        {"tasks", "english", false, QStringLiteral("- [x] read the chapter\n- [ ] answer the questions")},
        {"nested", "arabic", true, QStringLiteral("- النباتات\n  - الأوراق\n    - الثغور")},
        {"nested", "hebrew", true, QStringLiteral("- צמחים\n  - עלים\n    - פיוניות")},
        {"nested", "english", false, QStringLiteral("- plants\n  - leaves\n    - stomata")},
        {"quote", "arabic", true, QStringLiteral("> العلم نور\n> والجهل ظلام")},
        {"quote", "hebrew", true, QStringLiteral("> הידע הוא כוח\n> והבורות היא חושך")},
        {"quote", "english", false, QStringLiteral("> Knowledge is power\n> and ignorance is dark")},
        {"table", "arabic", true,
         QStringLiteral("| العنصر | الرمز |\n|---|---|\n| الهيدروجين | H |\n| الكربون | C |")},
        {"table", "hebrew", true, QStringLiteral("| יסוד | סמל |\n|---|---|\n| מימן | H |\n| פחמן | C |")},
        {"table", "english", false,
         QStringLiteral("| Element | Symbol |\n|---|---|\n| Hydrogen | H |\n| Carbon | C |")},
    };
}

struct Answer
{
    // Label for a test's data row; the last three name a single word or a short list rather than a
    // script alone.
    const char *name;
    bool rightToLeft;
    QString markdown;
};

// Short answers in the scripts students write in, with italic, bold and bold
// italic words and the punctuation each script closes with.
inline QList<Answer> answers()
{
    // Eleven entries; the first eight each use the single, double and triple asterisk markers, and
    // only the Arabic, Hebrew and Persian entries plus the last three are flagged right to left.
    return {
        {"english", false, QStringLiteral("The answer is *five*, not six. It is **important** and ***both***: (a) one; (b) two!")},
        {"arabic", true, QStringLiteral("الجواب هو *خمسة* وليس ستة. هذا **مهم** و***كلاهما***: (أ) الأول؛ (ب) الثاني!")},
        {"hebrew", true, QStringLiteral("התשובה היא *חמש* ולא שש. זה **חשוב** ו***שניהם***: (א) אחד; (ב) שניים!")},
        {"persian", true, QStringLiteral("پاسخ *پنج* است، نه شش. این **مهم** است و ***هر دو*** درست‌اند؛ (الف) یک!")},
        {"hindi", false, QStringLiteral("उत्तर *पाँच* है, छह नहीं। यह **ज़रूरी** है और ***दोनों*** सही हैं!")},
        {"thai", false, QStringLiteral("คำตอบคือ *ห้า* ไม่ใช่หก **สำคัญ** และ ***ทั้งสอง*** ถูกต้อง!")},
        {"chinese", false, QStringLiteral("答案是*五*，不是六。这很**重要**，***两者***都对：（一）第一；（二）第二！")},
        {"korean", false, QStringLiteral("정답은 *다섯*이고 여섯이 아닙니다. 이것은 **중요**하고 ***둘 다*** 맞습니다!")},
        {"arabic word", true, QStringLiteral("نعم")},
        {"hebrew word", true, QStringLiteral("שלום")},
        {"arabic list", true, QStringLiteral("- التفاح الأحمر\n- *الموز* الأصفر")},
    };
}

} // namespace ScriptSamples
