#pragma once

class AppHarness;
class QQuickItem;

// The second answer of a chat earns the rating prompt, which covers the chat:
// the student closes it by its own button before going on. False when it
// never comes or never goes.
bool closeRatingPrompt(AppHarness &app, QQuickItem *chatScreen);
