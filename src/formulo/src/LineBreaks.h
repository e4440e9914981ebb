#pragma once

#include <QString>

namespace Formulo {

// What a pattern's "." must not cross: every line break, the carriage return
// and the Unicode line and paragraph separators included (PCRE's own "."
// crosses all but the line feed).
inline const QString &notLineBreak()
{
    static const QString pattern = QStringLiteral(R"([^\n\r\x0B\x0C\x{85}\x{2028}\x{2029}])");
    return pattern;
}

inline bool isLineBreak(char32_t c)
{
    return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028
        || c == 0x2029;
}

} // namespace Formulo
