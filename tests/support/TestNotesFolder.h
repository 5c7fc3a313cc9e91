#ifndef TESTNOTESFOLDER_H
#define TESTNOTESFOLDER_H

// Header only: the model tests, which link no test support library, use it too.

#include "UserNotesFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

// Switches this process to Qt's test locations, so that the notes of its
// file sets go to a folder of the test's own and never to the user's, and
// empties that folder. A child process that must share the notes calls it
// with empty set to false.
inline QString useTestNotesFolder(bool empty = true)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString notes = UserNotesFolder::path();
    if (empty && !notes.isEmpty()) {
        QDir(notes).removeRecursively();
        return UserNotesFolder::path();
    }
    return notes;
}

#endif // TESTNOTESFOLDER_H
