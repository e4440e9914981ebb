#pragma once

class AppHarness;
class QObject;
class QQuickItem;

// The tutor, asked one question once the app has launched, answers with a
// card and titles the chat "Circles". False when the card never shows.
bool answeredTutorChat(AppHarness &app);

// Share on the tutor's answer card, then "Save to File": Qt's own dialog
// once it is open and still, or null.
QObject *openSaveDialog(AppHarness &app);

// Qt's dialog while it is open: a popup whose item lies in the window's overlay.
QObject *drawnSaveDialog(AppHarness &app);

// Whether Qt's dialog is open with its name field shown.
bool saveDialogOpened(AppHarness &app);

// Waits for the dialog to open and settle, as the student meets it.
QObject *shownSaveDialog(AppHarness &app);

// The dialog's field for the file's name, when shown.
QQuickItem *saveDialogNameField(AppHarness &app);
