/*
 * Replaces HTML character references with the characters they name. A regular expression finds
 * candidates, each body is decoded through a small name table or as a decimal or hexadecimal code
 * point, and the text between decoded matches is copied verbatim. A candidate that fails to decode
 * is skipped without being copied, so it reaches the result as part of the next verbatim stretch.
 */
#include "HtmlEntities.h"

#include <QHash>
#include <QRegularExpression>

namespace Formulo {

namespace {

const QHash<QString, char32_t> &namedReferences()
{
    // Built once on first use; the lookup is case-sensitive, so "&AMP;" stays as written.
    static const QHash<QString, char32_t> table{
        {QStringLiteral("amp"), U'&'},     {QStringLiteral("lt"), U'<'},
        {QStringLiteral("gt"), U'>'},      {QStringLiteral("quot"), U'"'},
        {QStringLiteral("apos"), U'\''},   {QStringLiteral("nbsp"), 0xA0},
        {QStringLiteral("copy"), 0xA9},    {QStringLiteral("reg"), 0xAE},
        {QStringLiteral("deg"), 0xB0},     {QStringLiteral("plusmn"), 0xB1},
        {QStringLiteral("times"), 0xD7},   {QStringLiteral("divide"), 0xF7},
        {QStringLiteral("middot"), 0xB7},  {QStringLiteral("ndash"), 0x2013},
        {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("hellip"), 0x2026},
        {QStringLiteral("minus"), 0x2212}, {QStringLiteral("le"), 0x2264},
        {QStringLiteral("ge"), 0x2265},    {QStringLiteral("ne"), 0x2260},
        {QStringLiteral("infin"), 0x221E}, {QStringLiteral("pi"), 0x3C0},
    };
    return table;
}

std::optional<char32_t> decodeReference(const QString &body)
{
    bool ok = false;
    char32_t code = 0;
    // Example: "#x41" parses in base 16 to 0x41, the letter "A".
    if (body.startsWith(QLatin1String("#x")) || body.startsWith(QLatin1String("#X")))
        code = body.mid(2).toUInt(&ok, 16);
    else if (body.startsWith(QLatin1Char('#')))
        code = body.mid(1).toUInt(&ok, 10);
    else if (const auto found = namedReferences().constFind(body); found != namedReferences().constEnd())
        return *found;
    // Zero, values past U+10FFFF and surrogate halves are rejected; for example "&#0;" and
    // "&#9999999;" stay as written.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

} // namespace

QString decodeHtmlEntities(const QString &text)
{
    // Static, so it is compiled once. Bodies are limited to 7 decimal digits, 6 hex digits or 2 to
    // 8 letters, which keeps numeric parsing within range.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});"));
    QString result;
    qsizetype copied = 0;
    auto matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const std::optional<char32_t> decoded = decodeReference(match.captured(1));
        // `copied` is not advanced, so this reference is copied verbatim along with the next
        // stretch.
        if (!decoded)
            continue;
        result.append(QStringView(text).mid(copied, match.capturedStart() - copied));
        // fromUcs4 writes a surrogate pair for code points above U+FFFF.
        result.append(QString::fromUcs4(&*decoded, 1));
        copied = match.capturedEnd();
    }
    // Copies the tail after the last decoded reference, or the whole text when none decoded.
    result.append(QStringView(text).mid(copied));
    return result;
}

} // namespace Formulo
