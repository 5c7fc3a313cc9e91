#ifndef MADEFOLDERS_H
#define MADEFOLDERS_H

#include "FolderHandle.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The folders made on the way to an output folder, made one name at a time
// in a handle of the folder above (see FolderHandle: a link of another
// user's is not followed), so that exactly these can be taken away again,
// wherever the path leads by then.
class MadeFolders
{
public:
    // Makes the folders of path that are missing; false where one cannot be
    // made (what was made stays listed). Beyond a link of another user's on
    // the way nothing is made.
    bool make(const QString &path);
    // Takes away what make() made, deepest first; a folder that holds
    // anything by now stays.
    void removeAll();

private:
    struct Made {
        FolderHandle::Shared above;
        QByteArray name;
    };
    QVector<Made> made;
};

#endif // MADEFOLDERS_H
