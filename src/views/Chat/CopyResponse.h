#pragma once

#include <QString>

// Puts an answer's text on the clipboard, with the light impact and the
// "response_copied" event that every copy action gives.
void copyResponse(const QString &text);
