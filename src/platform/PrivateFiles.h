#pragma once

#include <QString>

// The app's data and settings hold the student's questions, answers and
// photos: their folders are the owner's alone (0700) and every file in them
// too (0600). Set file by file, never through the process's umask, which the
// programs the app starts would inherit.
namespace PrivateFiles {

// Makes the folder and any missing folder above it owner-only; true when it exists.
bool makeFolder(const QString &path);
// Makes an empty owner-only file unless one exists, so whatever opens it next
// (SQLite, with its side files) keeps it private; true when it exists.
bool createFile(const QString &path);
// Narrows an existing folder, and everything below it, to the owner.
void tighten(const QString &folder);

} // namespace PrivateFiles
