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
    bool rightToLeft;
    QString markdown;
};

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

} // namespace ScriptSamples
