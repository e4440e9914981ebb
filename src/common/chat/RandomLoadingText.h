#pragma once

#include <QString>

// The text of the row shown while an answer is awaited, drawn anew on every call.
QString randomLoadingText();
