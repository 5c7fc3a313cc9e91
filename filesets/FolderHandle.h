#ifndef FOLDERHANDLE_H
#define FOLDERHANDLE_H

#include "FileSystemCalls.h"

#include <QByteArray>
#include <QFile>
#include <QSharedPointer>
#include <QString>

// One folder, looked up once and from then on reached through its handle:
// every name a set writes, places, takes back or removes is a name in a
// folder it holds, never a path looked up again. Whatever is renamed or
// swapped in the folder's path afterwards (another user who may write
// there, putting a link of theirs in place of a folder) the handle still
// reaches the folder that was checked.
//
// Paths are walked one name at a time from a handle, so what is checked is
// what is used. A link on the way is followed only where it belongs to the
// user or to root, as the kernel guards links in folders others can write;
// another user's link stops the walk.
//
// Where the system has no folder handles (Windows), a handle keeps the
// folder's path and reaches names through it.
class FolderHandle
{
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;

    using Shared = QSharedPointer<const FolderHandle>;

    // The folder at path (a clean absolute path is looked up as it stands;
    // another is made absolute and clean first). Null where a step of the
    // way is missing, is no folder, or is a link of another user's.
    static Shared open(const QString &path);

    // The file a path names, as a set replaces it: its folder, held, and
    // its name there, a link of the user's (or root's) followed; where the
    // path itself names a link, that link's folder, name and identity too.
    struct Target {
        Shared folder;
        QByteArray name;
        Shared linkFolder;   // null where the path names no link
        QByteArray linkName;
        QByteArray linkIdentity;

        bool isValid() const { return !folder.isNull(); }
        QString path() const;
        QString linkPath() const;
    };
    // Invalid where the folder cannot be opened, a link on the way is
    // another user's, or the path ends in a link that leads to no file name.
    static Target resolve(const QString &path);
    // The same for a name in a folder already held.
    static Target resolveIn(const Shared &folder, const QByteArray &name);

    // The path the folder was opened by: for records and messages only.
    QString path() const { return folderPath; }
    FileSystemCalls::Identity identity() const { return folderIdentity; }
    bool isWritable() const;

    // The name itself: a link is not followed.
    FileSystemCalls::Status status(const QByteArray &name) const;
    bool isWritable(const QByteArray &name) const;

    // Opens the name itself for reading (and writing, with ReadWrite): a
    // link is not followed, and neither a FIFO nor a device makes it wait.
    bool openExisting(QFile &file, const QByteArray &name, QIODevice::OpenMode mode) const;
    // A new file of that name, never one that is there already.
    bool createNew(QFile &file, const QByteArray &name) const;
    // A file that has no name yet, open for writing; false where the file
    // system cannot make one.
    bool createUnnamed(QFile &file) const;
    // Gives an unnamed file its name; false when the name is taken.
    bool giveName(QFile &file, const QByteArray &name) const;

    // Replaces to in one step: the name never stands empty.
    bool renameOver(const QByteArray &from, const QByteArray &to) const;
    // Gives from the name to only while to names nothing.
    bool renameToFreeName(const QByteArray &from, const QByteArray &to) const;
    // A second name for a file; never written over a name that is taken.
    bool hardLink(const QByteArray &existing, const QByteArray &newName) const;
    bool remove(const QByteArray &name) const;
    // A new folder of that name, and the removal of an empty one.
    bool makeFolder(const QByteArray &name) const;
    bool removeFolder(const QByteArray &name) const;
    // Renames and removals in the folder reach the disk in the order made.
    void sync() const;

    // Reads the regular file of that name whole (see FileSystemCalls::readRegular).
    bool readRegular(const QByteArray &name, qint64 maxSize, FileSystemCalls::Status &status, QByteArray &bytes) const;
    // Whether the name is a regular file that shows this identity and whose
    // bytes have this digest.
    bool holds(const QByteArray &name, const QByteArray &identity, const QByteArray &digest) const;

    // Whether a link of this owner may be followed: the user's own or root's.
    static bool isTrustedOwner(uint owner);

private:
    QString nameIn(const QByteArray &name) const;
#ifdef Q_OS_UNIX
    // A handle of the folder walked to (taken over), or null for -1.
    static Shared held(int reached, const QString &path);
#endif

    int fd = -1;
    QString folderPath;
    FileSystemCalls::Identity folderIdentity;
};

#endif // FOLDERHANDLE_H
