#include "MadeFolders.h"

#include <QDir>
#include <QFileInfo>

bool MadeFolders::make(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!FolderHandle::open(clean).isNull())
        return true;
    const QString above = QFileInfo(clean).path();
    if (above == clean || !make(above))
        return false;
    const FolderHandle::Shared folder = FolderHandle::open(above);
    const QByteArray name = QFile::encodeName(QFileInfo(clean).fileName());
    // Beyond a link of another user's nothing is made: the files written
    // there are refused, each by its name.
    if (folder.isNull() || folder->status(name).isLink())
        return true;
    if (!folder->status(name).isMissing() || !folder->makeFolder(name))
        return false;
    made << Made{folder, name};
    return true;
}

void MadeFolders::removeAll()
{
    while (!made.isEmpty()) {
        const Made last = made.takeLast();
        last.above->removeFolder(last.name);
    }
}
