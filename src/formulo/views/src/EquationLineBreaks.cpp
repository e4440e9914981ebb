/*
 * Finds line break opportunities with ICU's line iterator, each inline equation counted as a
 * letter, and answers lookups on the ascending list by binary search. Each thread opens its own
 * iterator lazily. When that fails, or the text cannot be set, the text's end is the only
 * opportunity.
 */
#include "EquationLineBreaks.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace Formulo::EquationLineBreaks {

namespace {

// A letter of the line-breaking class AL.
constexpr char16_t equationStandIn = u'x';

// Lets the thread's unique_ptr close the ICU iterator when the thread ends.
struct IteratorClose
{
    void operator()(UBreakIterator *iterator) const { ubrk_close(iterator); }
};
using LineIterator = std::unique_ptr<UBreakIterator, IteratorClose>;

// One iterator a thread: opening one loads its rules; layouts are made on
// the renderer's worker and on the main thread.
UBreakIterator *lineIterator()
{
    // A failed open leaves a null pointer, which opportunities treats as having no iterator.
    thread_local LineIterator iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        LineIterator opened(ubrk_open(UBRK_LINE, "", nullptr, 0, &status));
        return U_SUCCESS(status) ? std::move(opened) : LineIterator();
    }();
    return iterator.get();
}

} // namespace

QList<int> opportunities(const QString &text)
{
    QList<int> found;
    UBreakIterator *iterator = lineIterator();
    QString standIns = text;
    // A one-for-one replacement keeps every UTF-16 index in standIns equal to the same index in
    // text.
    standIns.replace(QChar::ObjectReplacementCharacter, QChar(equationStandIn));
    UErrorCode status = U_ZERO_ERROR;
    if (iterator)
        ubrk_setText(iterator, reinterpret_cast<const UChar *>(standIns.utf16()), int32_t(standIns.size()), &status);
    if (!iterator || U_FAILURE(status)) {
        found.append(int(text.size()));
        return found;
    }
    // Starting after 0 leaves out position 0, so no line ends before its first character.
    for (int32_t position = ubrk_following(iterator, 0); position != UBRK_DONE; position = ubrk_next(iterator))
        found.append(position);
    // The iterator keeps no pointer into a string about to go.
    ubrk_setText(iterator, nullptr, 0, &status);
    // Appended only when ICU did not already report the text's end as the last position.
    if (found.isEmpty() || found.last() != text.size())
        found.append(int(text.size()));
    return found;
}

int lineEndAtOrBefore(const QList<int> &opportunities, int start, int end)
{
    // With opportunities {4, 9, 15}, start 2 and end 12: upper_bound finds 15, the one before it
    // is 9, above 2, so 9. With start 9 the result is end, 12.
    const auto after = std::upper_bound(opportunities.begin(), opportunities.end(), end);
    if (after == opportunities.begin() || *(after - 1) <= start)
        return end;
    return *(after - 1);
}

std::pair<int, int> unbrokenRunAround(const QList<int> &opportunities, int position)
{
    // With {4, 9, 15}: position 9 gives 9 to 15; position 2 gives 0 to 4; position 20 gives 15 to
    // 21, since no opportunity follows.
    const auto after = std::upper_bound(opportunities.begin(), opportunities.end(), position);
    const int start = after == opportunities.begin() ? 0 : *(after - 1);
    const int end = after == opportunities.end() ? position + 1 : *after;
    return {start, end};
}

} // namespace Formulo::EquationLineBreaks
