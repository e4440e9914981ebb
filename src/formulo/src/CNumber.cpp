/*
 * Parses a whole string as a double with strtod_l under a C locale made once, refusing a leading
 * white-space character that strtod would skip and any trailing text.
 */
#include "CNumber.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace Formulo {

namespace {
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}
} // namespace

std::optional<double> readCNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    switch (text.front().unicode()) {
    case 0: case '\t': case '\n': case 0x0B: case 0x0C: case '\r': case ' ':
        return std::nullopt;
    default:
        break;
    }
    const QByteArray bytes = text.toUtf8();
    char *end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale());
    // A partial read such as "1.5x" stops short of the buffer's end.
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

} // namespace Formulo
