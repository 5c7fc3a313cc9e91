#include "UserNotesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace UserNotesFolder {

namespace {

#ifdef Q_OS_UNIX
// A folder above the notes: whoever may rename things in it could put a
// folder of their own in place of the notes.
bool isSafeAbove(const QString &folder)
{
    struct stat st;
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return false;
    return !(st.st_mode & (S_IWGRP | S_IWOTH)) || (st.st_mode & S_ISVTX);
}

bool isUsersAlone(const QString &folder)
{
    struct stat st;
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::geteuid() && !(st.st_mode & (S_IWGRP | S_IWOTH));
}
#endif

} // namespace

QString path()
{
#ifdef Q_OS_UNIX
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty() || !QDir().mkpath(base))
        return QString();
    const QString real = QFileInfo(base).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    const QString folder = (real == QLatin1String("/") ? QString() : real) + QStringLiteral("/file-sets");
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (!isUsersAlone(folder))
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
