#pragma once

#include <QString>

class AppHarness;

// Swipes the history row of conversation `id` to the left and taps the Delete
// it uncovers, as the student does. False when the row or the action is missing.
bool swipeToDelete(AppHarness &app, const QString &id);
