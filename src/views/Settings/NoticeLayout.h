#pragma once

#include <QString>

// Lays the open-source notice out for a narrow, wrapping text view.
namespace NoticeLayout {

// Each licence's hard-wrapped paragraphs as one line each, so the view wraps
// them to its own width. The package list before the first rule, headings,
// centred titles and list items keep their lines and indentation.
QString joinWrappedLines(const QString &notice);

// Every rule line redrawn as this many dashes, so it fits one line.
QString withRuleLength(const QString &notice, int dashes);

} // namespace NoticeLayout
