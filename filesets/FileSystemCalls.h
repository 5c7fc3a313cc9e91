#ifndef FILESYSTEMCALLS_H
#define FILESYSTEMCALLS_H

#include <QByteArray>
#include <QFile>
#include <QString>

// The few calls of the operating system that staged file sets are built
// from, each in the one form they need: nothing here follows a link unless
// it says so, and nothing writes over a name that is taken unless it says so.
namespace FileSystemCalls {

// What the file system shows of one file and no other while it exists: its
// inode number and, where the file system keeps it, the moment it was made.
// Numbers are used again once a file is gone, so a file is taken for one
// noted earlier only while it shows both the identity and the digest of
// the bytes noted for it (see holds).
struct Identity {
    quint64 inode = 0;
    qint64 bornSeconds = -1;   // -1: the file system keeps no such time
    quint32 bornNanoseconds = 0;

    bool isKnown() const { return inode != 0; }
    // "123456" or "123456@1797003828.123456789"
    QByteArray toText() const;
};

enum class Kind { Missing, RegularFile, Folder, Link, Other };

struct Status {
    Kind kind = Kind::Missing;
    Identity identity;
    quint64 links = 0;
    uint owner = 0;
    bool ownedByUser = false;
    uint permissions = 0;   // the mode's permission bits, with set-ID and sticky
    qint64 size = 0;

    bool isRegularFile() const { return kind == Kind::RegularFile; }
    bool isMissing() const { return kind == Kind::Missing; }
    bool isLink() const { return kind == Kind::Link; }
    bool isFolder() const { return kind == Kind::Folder; }
};

// The name itself: a link is not followed.
Status statusOf(const QString &path);
Status statusOf(const QFile &open);
#ifdef Q_OS_UNIX
// A name in the folder of an open handle (or the handle itself, for an
// empty name): a link is not followed.
Status statusAt(int folder, const QByteArray &name);
#endif

// Whether this system can make a file without a name and name it later.
bool canNameUnnamedFiles();
// A file in folder that has no name yet, open for writing; false where
// the file system cannot make one.
bool createUnnamed(QFile &file, const QString &folder);
// Gives an unnamed file its name; false when the name is taken.
bool giveName(QFile &file, const QString &path);
#ifdef Q_OS_LINUX
// The same for a name in the folder of an open handle.
bool giveNameAt(QFile &file, int folder, const QByteArray &name);
#endif

// Gives an open file the permission bits of permissions, without the
// set-user-ID, set-group-ID and sticky bits: a file replaced by a set must
// not hand those to the new content of whoever runs the program.
bool setPermissions(QFile &file, uint permissions);

// Writes everything and waits until it is on the disk.
bool writeAndSync(QFile &file, const QByteArray &bytes);
// Renames and removals in a folder reach the disk in the order they are made.
void syncFolder(const QString &folder);

// Opens the name itself for reading (and writing, with ReadWrite): a link
// is not followed, and neither a FIFO nor a device makes it wait.
bool openWithoutWaiting(QFile &file, const QString &path, QIODevice::OpenMode mode);
// The SHA-256 of bytes, as hex text.
QByteArray digestOf(const QByteArray &bytes);
// Reads a file opened without waiting (see openWithoutWaiting) whole where
// it is a regular file (a FIFO or a device is never read) of at most
// maxSize. False where any of that stops it.
bool readRegular(QFile &file, qint64 maxSize, Status &status, QByteArray &bytes);
// Opens an open system handle (taken over) as file; false, the handle
// closed, where that fails.
bool adopt(QFile &file, int handle, QIODevice::OpenMode mode);
// The largest file a set takes the digest of: far more than any design or
// generated source.
const qint64 MaxFileSize = 64 << 20;

// Exclusive lock of an open file, not waited for; false while another
// holds it (in this process or another).
bool tryLock(QFile &file);

} // namespace FileSystemCalls

#endif // FILESYSTEMCALLS_H
