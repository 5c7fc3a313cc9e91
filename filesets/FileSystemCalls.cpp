/*
 * Wraps the system calls that staged file sets are built from. On Unix, status comes from
 * stat-family calls on a name or an open handle, never following a link, and on Linux the birth
 * time is added to the identity. Elsewhere it falls back to QFileInfo and QFile. Unnamed files are
 * made with O_TMPFILE and later linked in through /proc/self/fd. Reads first open without waiting,
 * then readRegular checks the kind and size of the handle actually opened before reading.
 */
#include "FileSystemCalls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileSystemCalls {

namespace {

#ifdef Q_OS_UNIX
Status fromStat(const struct stat &st)
{
    Status status;
    // A FIFO, socket or device becomes Other.
    status.kind = S_ISREG(st.st_mode)   ? Kind::RegularFile
                  : S_ISDIR(st.st_mode) ? Kind::Folder
                  : S_ISLNK(st.st_mode) ? Kind::Link
                                        : Kind::Other;
    status.identity.inode = quint64(st.st_ino);
    status.links = quint64(st.st_nlink);
    status.owner = uint(st.st_uid);
    // The effective user ID is the one the kernel checks access with.
    status.ownedByUser = st.st_uid == ::geteuid();
    status.permissions = uint(st.st_mode & 07777);
    status.size = qint64(st.st_size);
    return status;
}

// The birth time, where the file system keeps one.
void addBirth(Status &status, int dirfd, const char *path, int flags)
{
#ifdef Q_OS_LINUX
    struct statx sx;
    // The birth time is kept only when statx sees the same inode as the stat before it. If the
    // name was swapped between the two calls, the time stays at -1 rather than describing another
    // file.
    if (::statx(dirfd, path, flags, STATX_INO | STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)
        && quint64(sx.stx_ino) == status.identity.inode) {
        status.identity.bornSeconds = qint64(sx.stx_btime.tv_sec);
        status.identity.bornNanoseconds = quint32(sx.stx_btime.tv_nsec);
    }
#else
    Q_UNUSED(status)
    Q_UNUSED(dirfd)
    Q_UNUSED(path)
    Q_UNUSED(flags)
#endif
}
#endif

} // namespace

QByteArray Identity::toText() const
{
    QByteArray text = QByteArray::number(inode);
    if (bornSeconds >= 0)
        text += '@' + QByteArray::number(bornSeconds) + '.' + QByteArray::number(bornNanoseconds);
    return text;
}

#ifdef Q_OS_UNIX
Status statusAt(int folder, const QByteArray &name)
{
    struct stat st;
    // An empty name stands for the handle itself: fstat for stat, AT_EMPTY_PATH for statx. Any
    // failure, including a name that is not there, yields the default Status, whose kind is
    // Missing.
    const bool self = name.isEmpty();
    if ((self ? ::fstat(folder, &st) : ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW)) != 0)
        return Status();
    Status status = fromStat(st);
#ifdef Q_OS_LINUX
    addBirth(status, folder, name.constData(), self ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW);
#endif
    return status;
}
#endif

Status statusOf(const QString &path)
{
#ifdef Q_OS_UNIX
    return statusAt(AT_FDCWD, QFile::encodeName(path));
#else
    // No identity here: nothing is ever taken for a set's own from it.
    const QFileInfo info(path);
    Status status;
    if (info.isSymLink())
        status.kind = Kind::Link;
    else if (info.exists())
        status.kind = info.isFile() ? Kind::RegularFile : info.isDir() ? Kind::Folder : Kind::Other;
    status.size = info.size();
    status.links = 1;
    status.ownedByUser = true;
    return status;
#endif
}

Status statusOf(const QFile &open)
{
#ifdef Q_OS_UNIX
    // A QFile that is not open has no handle and reports Missing.
    if (open.handle() < 0)
        return Status();
    return statusAt(open.handle(), QByteArray());
#else
    return statusOf(open.fileName());
#endif
}

bool adopt(QFile &file, int handle, QIODevice::OpenMode mode)
{
    if (handle < 0)
        return false;
    // With AutoCloseHandle the QFile closes the handle when it is closed. On Unix a failed open
    // closes it here, so a caller passing ::open's result straight in keeps it in neither case.
    if (file.open(handle, mode, QFileDevice::AutoCloseHandle))
        return true;
#ifdef Q_OS_UNIX
    ::close(handle);
#endif
    return false;
}

bool canNameUnnamedFiles()
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    // The name is given through the process's own view of its files.
    static const bool canName = QFileInfo(QStringLiteral("/proc/self/fd")).isDir();
    // Looked at once per process.
    return canName;
#else
    return false;
#endif
}

bool createUnnamed(QFile &file, const QString &folder)
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    return canNameUnnamedFiles() && adopt(file, ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600),
                 QIODevice::ReadWrite);
#else
    Q_UNUSED(file)
    Q_UNUSED(folder)
    return false;
#endif
}

bool giveName(QFile &file, const QString &path)
{
#ifdef Q_OS_LINUX
    return giveNameAt(file, AT_FDCWD, QFile::encodeName(path));
#else
    Q_UNUSED(file)
    Q_UNUSED(path)
    return false;
#endif
}

#ifdef Q_OS_LINUX
bool giveNameAt(QFile &file, int folder, const QByteArray &name)
{
    char self[64];
    // The path the process sees for its own open file; 64 bytes hold it for any int handle.
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", file.handle());
    // AT_SYMLINK_FOLLOW links the file that path stands for, which is the open file itself. linkat
    // fails with EEXIST rather than replace a taken name.
    return ::linkat(AT_FDCWD, self, folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}
#endif

bool setPermissions(QFile &file, uint permissions)
{
#ifdef Q_OS_UNIX
    return ::fchmod(file.handle(), mode_t(permissions & 0777)) == 0;
#else
    return file.setPermissions(QFileDevice::Permissions(permissions));
#endif
}

// A power loss after the rename cannot then put an empty file in place.
bool writeAndSync(QFile &file, const QByteArray &bytes)
{
    // Qt's buffer must be flushed before fsync, or fsync would miss the bytes still held in it.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return false;
#endif
    return true;
}

void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    // A folder that cannot be opened or synced is passed over without a report.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder)
#endif
}

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool openWithoutWaiting(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
#ifdef Q_OS_UNIX
    // ReadWrite includes WriteOnly, so it opens O_RDWR. O_NONBLOCK keeps a FIFO from waiting for a
    // writer, and O_NOFOLLOW makes the open fail on a link.
    const int access = (mode & QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
    return adopt(file, ::open(QFile::encodeName(path).constData(), access | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC),
                 mode);
#else
    file.setFileName(path);
    return !QFileInfo(path).isSymLink() && file.open(mode);
#endif
}

bool readRegular(QFile &file, qint64 maxSize, Status &status, QByteArray &bytes)
{
    // Status is taken from the open handle, not the name, so the checks apply to the file actually
    // read.
    status = statusOf(file);
    if (!status.isRegularFile() || status.size > maxSize)
        return false;
    // Read what the file holds rather than into a buffer of the largest size
    // allowed, and keep to the bound as it goes: the file may grow meanwhile.
    bytes.clear();
    bytes.reserve(int(status.size));
    char chunk[64 * 1024];
    for (;;) {
        // Example: a 100 KiB file takes reads of 64 KiB and 36 KiB, then a read returning 0 ends
        // the loop.
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // A file that grows past maxSize while being read is refused at the chunk that crosses the
        // bound.
        if (bytes.size() + got > maxSize)
            return false;
        bytes.append(chunk, int(got));
    }
}

bool tryLock(QFile &file)
{
#ifdef Q_OS_UNIX
    // LOCK_NB makes flock fail at once instead of waiting. Without flock the lock is always
    // granted.
    return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(file)
    return true;
#endif
}

} // namespace FileSystemCalls
