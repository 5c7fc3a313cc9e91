#include "UserNotesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace UserNotesFolder {

namespace {

#ifdef Q_OS_UNIX
QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Made for the user alone, as the XDG base directory rules ask: 0700,
// whatever the umask took from it. A folder somebody else made there
// meanwhile is left to the check.
bool makeFolder(const QString &folder)
{
    if (::mkdir(encoded(folder).constData(), 0700) != 0)
        return errno == EEXIST;
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const bool made = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()
                      && ((st.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return made;
}

// Every missing folder on the way to folder, from the outermost in.
bool makePath(const QString &folder)
{
    QStringList missing;
    for (QString at = QDir::cleanPath(folder);; at = QFileInfo(at).path()) {
        struct stat st;
        if (::lstat(encoded(at).constData(), &st) == 0)
            break;
        if (errno != ENOENT || QFileInfo(at).path() == at)
            return false;
        missing.prepend(at);
    }
    for (const QString &at : qAsConst(missing)) {
        if (!makeFolder(at))
            return false;
    }
    return true;
}

// getpwuid_r and getgrgid_r with a buffer that grows until the entry fits.
template <class Entry, class Lookup>
bool lookUp(Lookup lookup, Entry &entry, std::vector<char> &buffer)
{
    buffer.resize(1024);
    for (;;) {
        Entry *found = nullptr;
        const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 24)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return error == 0 && found;
    }
}

// A group of the user's own that nobody else is in: the user's primary
// group or one that lists the user, with no other name in its member list,
// and no other account's primary group. Its members may write where the
// user alone may.
bool isPrivateGroup(gid_t gid, uid_t user)
{
    struct passwd account;
    std::vector<char> accountBuffer;
    if (!lookUp([user](struct passwd *entry, char *buffer, size_t size, struct passwd **found) {
            return ::getpwuid_r(user, entry, buffer, size, found);
        }, account, accountBuffer))
        return false;
    struct group group;
    std::vector<char> groupBuffer;
    if (!lookUp([gid](struct group *entry, char *buffer, size_t size, struct group **found) {
            return ::getgrgid_r(gid, entry, buffer, size, found);
        }, group, groupBuffer))
        return false;
    bool listed = false;
    for (char **member = group.gr_mem; member && *member; ++member) {
        if (qstrcmp(*member, account.pw_name) != 0)
            return false;
        listed = true;
    }
    if (!listed && account.pw_gid != gid)
        return false;

    // The walk through the accounts is one for the whole process.
    static std::mutex walking;
    const std::lock_guard<std::mutex> guard(walking);
    bool alone = true;
    ::setpwent();
    while (const struct passwd *other = ::getpwent()) {
        if (other->pw_gid == gid && other->pw_uid != user) {
            alone = false;
            break;
        }
    }
    ::endpwent();
    return alone;
}

// A folder above the notes: whoever may rename things in it could put a
// folder of their own in place of the notes. The sticky bit keeps others
// to their own names.
bool isSafeAbove(const QString &folder)
{
    struct stat st;
    if (::lstat(encoded(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    const uid_t user = ::geteuid();
    if (st.st_uid != user && st.st_uid != 0)
        return false;
    if (st.st_mode & S_ISVTX)
        return true;
    if (st.st_mode & S_IWOTH)
        return false;
    return !(st.st_mode & S_IWGRP) || (st.st_uid == user && isPrivateGroup(st.st_gid, user));
}

bool isUsersAlone(const QString &folder)
{
    struct stat st;
    return ::lstat(encoded(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
           && !(st.st_mode & (S_IWGRP | S_IWOTH));
}
#endif

} // namespace

QString path()
{
#ifdef Q_OS_UNIX
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty() || !makePath(base))
        return QString();
    const QString real = QFileInfo(base).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    const QString folder = (real == QLatin1String("/") ? QString() : real) + QStringLiteral("/file-sets");
    if (!makeFolder(folder) || !isUsersAlone(folder))
        return QString();
    for (QString above = real;; above = QFileInfo(above).path()) {
        if (!isSafeAbove(above))
            return QString();
        if (above == QLatin1String("/"))
            break;
    }
    return folder;
#else
    // Without owners and modes to check, no folder can be shown to be the
    // user's alone.
    return QString();
#endif
}

} // namespace UserNotesFolder
