#ifndef TESTNOTESFOLDER_H
#define TESTNOTESFOLDER_H

// Header only: the model tests, which link no test support library, use it too.

#include "UserNotesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// Switches this process to Qt's test locations, so that the notes of its
// file sets go to a folder of the test's own and never to the user's, and
// empties that folder. A child process that must share the notes calls it
// with empty set to false.
inline QString useTestNotesFolder(bool empty = true)
{
    QStandardPaths::setTestModeEnabled(true);
    if (empty) {
        // Whatever state an earlier test left it in (a link, another owner).
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/file-sets");
        if (QFileInfo(folder).isSymLink())
            QFile::remove(folder);
        else
            QDir(folder).removeRecursively();
    }
    return UserNotesFolder::path();
}

#endif // TESTNOTESFOLDER_H
