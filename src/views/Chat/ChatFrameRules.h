#pragma once

#include <QString>

// The chat screen's decisions, apart from any drawing.
namespace ChatFrameRules {

enum class BarButton { none, close, newChat };

// A sheet has its close button; the tutor tab offers a new chat once the
// conversation holds two rows or more.
BarButton barButton(bool isInTabBar, qsizetype rowCount);
// Blank text (spaces and tabs only) is never sent, and nothing is sent while
// an answer is awaited, whether from the button or the keyboard.
bool canSend(const QString &inputText, bool isWaitingAnswer);
// The input row's send button: any character enables it, unless waiting.
bool isSendDisabled(const QString &inputText, bool isWaitingAnswer);
// Closing asks first when the field holds any character at all.
bool closeNeedsConfirmation(const QString &inputText);
// The tab bar's spacer: 72 above the keyboard-free inset, shrinking as the keyboard rises.
double bottomPadding(double bottomSafeAreaInset, double currentSafeAreaInset);
// A new chat in a sheet raises the keyboard; the tutor tab and a waiting chat do not.
bool takesInitialFocus(bool isWaitingAnswer, bool isInTabBar);

} // namespace ChatFrameRules
