#pragma once

class AppHarness;
class QQuickItem;

// The rows of the chat screen `chat`, as its list shows them; -1 when it has none.
int chatRowCount(QQuickItem *chat);

// Opens a new essay chat from the task picker's tile, as the student does;
// the chat's screen once its greeting shows, or null.
QQuickItem *openEssayChat(AppHarness &app);
