#pragma once

#include <QString>

#include <limits>

// True for the empty text and for a text of spaces and tabs only; a line
// break is not blank, so a text of line breaks is not either.
bool isBlank(const QString &text);

// Every word's first letter in upper case and its other letters in lower
// case; words are separated by spaces, tabs and line breaks, which are kept.
QString capitalized(const QString &text);

// The number of words: runs of letters, combining marks, decimal digits and
// connector punctuation, in any script ("don't" is two words, "x_1" one).
// Counting stops once `limit` words are found.
int numberOfWords(const QString &text, int limit = std::numeric_limits<int>::max());
