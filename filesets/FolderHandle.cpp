/*
 * Opens folders by walking from the root one name at a time through O_PATH handles. It follows
 * only links owned by root or the effective user, at most MaxLinks of them, and then keeps a
 * readable handle. Later lookups, creations, renames and removals then act on the folder actually
 * reached rather than on a path that may change. resolve and resolveIn carry a file name through
 * its links to the folder and name it finally stands for, remembering the first link met. On
 * Windows the same methods work on path names.
 */
#include "FolderHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
#endif

using namespace FileSystemCalls;

namespace {

// As many links as the kernel follows on one lookup.
const int MaxLinks = 40;

QString cleanAbsolute(const QString &path)
{
    // Relative paths are taken from the working directory, and "." and ".." are removed as text
    // before any folder is looked at.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The names of a path, without the empty ones and ".".
QList<QByteArray> namesOf(const QByteArray &path)
{
    // Example: "//a/./b/" gives a and b. ".." is kept for walk to climb.
    QList<QByteArray> names;
    for (const QByteArray &name : path.split('/')) {
        if (!name.isEmpty() && name != ".")
            names << name;
    }
    return names;
}

#ifdef Q_OS_UNIX
void closeHandle(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

QByteArray readLinkAt(int folder, const QByteArray &name)
{
    QByteArray text(4096, '\0');
    const ssize_t got = ::readlinkat(folder, name.constData(), text.data(), size_t(text.size()));
    // A failure, an empty target, or a target that fills the whole 4096-byte buffer and may be cut
    // short all give an empty text, which callers refuse.
    if (got <= 0 || got >= text.size())
        return QByteArray();
    text.truncate(int(got));
    return text;
}

// Walks names one at a time from the folder of start (which it takes
// over), following a link only where its owner may be trusted; the handle
// of the folder reached, or -1.
int walk(int start, QList<QByteArray> names, int &linksLeft)
{
    // linksLeft is a reference, so the links met inside a walk all draw on one budget.
    int fd = start;
    while (fd >= 0 && !names.isEmpty()) {
        const QByteArray name = names.takeFirst();
        int next = -1;
        if (name == "..") {
            // ".." is opened from the handle, so it climbs from the folder actually reached, even
            // after a link.
            next = ::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        } else {
            const Status status = statusAt(fd, name);
            if (status.isLink()) {
                // Example: with 40 left, the 40th link brings it to 0 and is still followed; the
                // 41st makes it -1 and ends the walk.
                const QByteArray text = FolderHandle::isTrustedOwner(status.owner) && --linksLeft >= 0
                                            ? readLinkAt(fd, name)
                                            : QByteArray();
                if (text.isEmpty()) {
                    closeHandle(fd);
                    return -1;
                }
                // The link's names go in front of those still to walk. Example: at /home with x
                // and y left, x leading to "../srv" leaves .., srv, y. A relative link goes on
                // from the same folder, an absolute one from the root.
                names = namesOf(text) + names;
                if (!text.startsWith('/'))
                    continue;
                next = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
            } else if (status.isFolder()) {
                next = ::openat(fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                // The name may have been swapped for something else since
                // it was looked at: only a folder is walked into.
                if (next >= 0 && !statusAt(next, QByteArray()).isFolder()) {
                    closeHandle(next);
                    next = -1;
                }
            }
        }
        // A regular file or missing name leaves next at -1, so closing fd here ends the walk with
        // -1.
        closeHandle(fd);
        fd = next;
    }
    return fd;
}
#endif

#ifdef Q_OS_WIN
std::wstring nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

bool moveFile(const QString &from, const QString &to, DWORD flags)
{
    return MoveFileExW(nativeName(from).c_str(), nativeName(to).c_str(), flags | MOVEFILE_WRITE_THROUGH);
}
#endif

} // namespace

FolderHandle::~FolderHandle()
{
#ifdef Q_OS_UNIX
    closeHandle(fd);
#endif
}

bool FolderHandle::isTrustedOwner(uint owner)
{
#ifdef Q_OS_UNIX
    return owner == 0 || owner == uint(::geteuid());
#else
    Q_UNUSED(owner)
    return true;
#endif
}

#ifdef Q_OS_UNIX
FolderHandle::Shared FolderHandle::held(int reached, const QString &path)
{
    // Takes over reached; -1 gives a null handle.
    if (reached < 0)
        return Shared();
    // Opened for reading where it may be, so that its names can be synced.
    const int readable = ::openat(reached, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    auto *folder = new FolderHandle;
    // Where the folder cannot be opened for reading, the O_PATH handle is kept instead.
    folder->fd = readable >= 0 ? readable : reached;
    if (readable >= 0)
        closeHandle(reached);
    folder->folderPath = path;
    // The identity is noted once, when the folder is opened.
    folder->folderIdentity = statusAt(folder->fd, QByteArray()).identity;
    return Shared(folder);
}
#endif

FolderHandle::Shared FolderHandle::open(const QString &path)
{
    const QString clean = cleanAbsolute(path);
#ifdef Q_OS_UNIX
    int linksLeft = MaxLinks;
    // Every path starts from "/", and each name is looked up alone through openat.
    const int reached = walk(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), namesOf(QFile::encodeName(clean)), linksLeft);
    return held(reached, clean);
#else
    const QFileInfo info(clean);
    // A link standing for the folder is refused rather than followed.
    if (!info.isDir() || info.isSymLink())
        return Shared();
    auto *folder = new FolderHandle;
    folder->folderPath = clean;
    return Shared(folder);
#endif
}

QString FolderHandle::Target::path() const
{
    // Empty for the null Target that every failed resolution returns.
    return folder.isNull() ? QString() : folder->nameIn(name);
}

QString FolderHandle::Target::linkPath() const
{
    return linkFolder.isNull() ? QString() : linkFolder->nameIn(linkName);
}

FolderHandle::Target FolderHandle::resolve(const QString &path)
{
    const QFileInfo named(cleanAbsolute(path));
    // Example: "/a/b/c" opens /a/b through open and resolves c inside it.
    return resolveIn(open(named.path()), QFile::encodeName(named.fileName()));
}

FolderHandle::Target FolderHandle::resolveIn(const Shared &folder, const QByteArray &name)
{
    Target target;
    target.folder = folder;
    target.name = name;
    // Only a single name is resolved: an empty name, ".", "..", or one with a slash gives a null
    // Target, as does a null folder.
    if (target.folder.isNull() || name.isEmpty() || name == "." || name == ".." || name.contains('/'))
        return Target();
#ifdef Q_OS_UNIX
    for (int links = 0;; ++links) {
        const Status status = target.folder->status(target.name);
        // A name that is not a link, even one that does not exist yet, ends the loop, so a Target
        // can name a file still to be made.
        if (!status.isLink())
            return target;
        if (!isTrustedOwner(status.owner) || links >= MaxLinks)
            return Target();
        // Only the first link met is remembered, with its identity text.
        if (target.linkFolder.isNull()) {
            target.linkFolder = target.folder;
            target.linkName = target.name;
            target.linkIdentity = status.identity.toText();
        }
        const QByteArray text = readLinkAt(target.folder->fd, target.name);
        const int slash = text.lastIndexOf('/');
        // The link text's last name is looked up next. A text that is empty or ends in "/", "." or
        // ".." has no last name and fails.
        const QByteArray last = text.mid(slash + 1);
        if (last.isEmpty() || last == "." || last == "..")
            return Target();
        target.name = last;
        if (slash < 0)
            continue;
        // "/x" leads into the root folder itself.
        const QByteArray way = slash == 0 ? QByteArray("/") : text.left(slash);
        // Each way walked gets a fresh budget, while links counts the links met in this loop.
        int linksLeft = MaxLinks;
        // walk takes over its start, so the current folder's handle is duplicated rather than
        // given away. Example: "../b/c" from /x/y walks .. and b and gives /x/b with name c.
        const int start = text.startsWith('/') ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                               : ::fcntl(target.folder->fd, F_DUPFD_CLOEXEC, 0);
        const QString wayText = QFile::decodeName(way);
        target.folder = held(walk(start, namesOf(way), linksLeft),
                             cleanAbsolute(text.startsWith('/') ? wayText : target.folder->folderPath + '/' + wayText));
        if (target.folder.isNull())
            return Target();
    }
#else
    const QFileInfo link(target.path());
    if (link.isSymLink()) {
        target.linkFolder = target.folder;
        target.linkName = target.name;
        // Only one link is followed here, and open refuses a link standing for the folder.
        const QFileInfo file(cleanAbsolute(link.symLinkTarget()));
        target.folder = open(file.path());
        target.name = QFile::encodeName(file.fileName());
        if (target.folder.isNull())
            return Target();
    }
    return target;
#endif
}

QString FolderHandle::nameIn(const QByteArray &name) const
{
    // The root's path is dropped, so a name in it reads "/etc", not "//etc".
    return (folderPath == QLatin1String("/") ? QString() : folderPath) + QLatin1Char('/') + QFile::decodeName(name);
}

bool FolderHandle::isWritable() const
{
#ifdef Q_OS_UNIX
    // AT_EACCESS checks with the effective IDs, as a real write would be checked.
    return ::faccessat(fd, ".", W_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(folderPath).isWritable();
#endif
}

Status FolderHandle::status(const QByteArray &name) const
{
#ifdef Q_OS_UNIX
    return statusAt(fd, name);
#else
    return statusOf(nameIn(name));
#endif
}

bool FolderHandle::isWritable(const QByteArray &name) const
{
#ifdef Q_OS_UNIX
    // AT_SYMLINK_NOFOLLOW asks about the name itself. Where the system rejects that flag with
    // EINVAL, the question is asked again, following a link.
    return ::faccessat(fd, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0
           || (errno == EINVAL && ::faccessat(fd, name.constData(), W_OK, AT_EACCESS) == 0);
#else
    return QFileInfo(nameIn(name)).isWritable();
#endif
}

bool FolderHandle::openExisting(QFile &file, const QByteArray &name, QIODevice::OpenMode mode) const
{
#ifdef Q_OS_UNIX
    const int access = (mode & QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
    // Same flags as openWithoutWaiting, but the name is looked up only in this folder.
    return adopt(file, ::openat(fd, name.constData(), access | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC), mode);
#else
    return openWithoutWaiting(file, nameIn(name), mode);
#endif
}

bool FolderHandle::createNew(QFile &file, const QByteArray &name) const
{
#ifdef Q_OS_UNIX
    // O_EXCL fails where the name exists, even as a dangling link; 0666 is reduced by the umask.
    return adopt(file, ::openat(fd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666),
                 QIODevice::ReadWrite);
#else
    file.setFileName(nameIn(name));
    return file.open(QIODevice::ReadWrite | QIODevice::NewOnly);
#endif
}

bool FolderHandle::createUnnamed(QFile &file) const
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    return canNameUnnamedFiles() && adopt(file, ::openat(fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666), QIODevice::ReadWrite);
#else
    Q_UNUSED(file)
    return false;
#endif
}

bool FolderHandle::giveName(QFile &file, const QByteArray &name) const
{
#ifdef Q_OS_LINUX
    return giveNameAt(file, fd, name);
#else
    Q_UNUSED(file)
    Q_UNUSED(name)
    return false;
#endif
}

bool FolderHandle::renameOver(const QByteArray &from, const QByteArray &to) const
{
#ifdef Q_OS_UNIX
    return ::renameat(fd, from.constData(), fd, to.constData()) == 0;
#else
    return moveFile(nameIn(from), nameIn(to), MOVEFILE_REPLACE_EXISTING);
#endif
}

bool FolderHandle::renameToFreeName(const QByteArray &from, const QByteArray &to) const
{
#ifdef Q_OS_UNIX
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // RENAME_NOREPLACE fails with EEXIST where to is taken. Only EINVAL or ENOSYS, meaning the
    // flag is not supported, lead to the fallback.
    if (::renameat2(fd, from.constData(), fd, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // Without the kernel's guard: a link never replaces a name; where the
    // file system has no links, the name is checked just before.
    if (::linkat(fd, from.constData(), fd, to.constData(), 0) == 0) {
        ::unlinkat(fd, from.constData(), 0);
        return true;
    }
    // A link that failed for another reason, such as a file system without hard links, falls back
    // to a plain rename only while to is still missing.
    if (errno == EEXIST || !status(to).isMissing())
        return false;
    return ::renameat(fd, from.constData(), fd, to.constData()) == 0;
#else
    // Without MOVEFILE_REPLACE_EXISTING, the move fails where to exists.
    return moveFile(nameIn(from), nameIn(to), 0);
#endif
}

bool FolderHandle::hardLink(const QByteArray &existing, const QByteArray &newName) const
{
#ifdef Q_OS_UNIX
    return ::linkat(fd, existing.constData(), fd, newName.constData(), 0) == 0;
#else
    // CreateHardLinkW takes the new name first.
    return CreateHardLinkW(nativeName(nameIn(newName)).c_str(), nativeName(nameIn(existing)).c_str(), nullptr);
#endif
}

bool FolderHandle::remove(const QByteArray &name) const
{
#ifdef Q_OS_UNIX
    // With flags 0 a folder is never removed here; removeFolder removes only an empty one.
    return ::unlinkat(fd, name.constData(), 0) == 0;
#else
    return QFile::remove(nameIn(name));
#endif
}

bool FolderHandle::makeFolder(const QByteArray &name) const
{
#ifdef Q_OS_UNIX
    return ::mkdirat(fd, name.constData(), 0777) == 0;
#else
    return QDir(folderPath).mkdir(QFile::decodeName(name));
#endif
}

bool FolderHandle::removeFolder(const QByteArray &name) const
{
#ifdef Q_OS_UNIX
    return ::unlinkat(fd, name.constData(), AT_REMOVEDIR) == 0;
#else
    return QDir(folderPath).rmdir(QFile::decodeName(name));
#endif
}

// Errors from fsync are not reported.
void FolderHandle::sync() const
{
#ifdef Q_OS_UNIX
    ::fsync(fd);
#endif
}

bool FolderHandle::readRegular(const QByteArray &name, qint64 maxSize, Status &status, QByteArray &bytes) const
{
    QFile file;
    // A FIFO or device opens without waiting and is then refused by readRegular, not read.
    return openExisting(file, name, QIODevice::ReadOnly) && FileSystemCalls::readRegular(file, maxSize, status, bytes);
}

bool FolderHandle::holds(const QByteArray &name, const QByteArray &identity, const QByteArray &digest) const
{
    // The check by name comes first, so a file that does not match is never read.
    const Status named = status(name);
    if (!named.isRegularFile() || named.identity.toText() != identity)
        return false;
    Status opened;
    QByteArray bytes;
    // The identity is checked again on the opened handle, so the bytes hashed come from the file
    // the name showed even if the name was swapped in between. The digest must then match as well.
    return readRegular(name, MaxFileSize, opened, bytes) && opened.identity.toText() == identity
           && digestOf(bytes) == digest;
}
