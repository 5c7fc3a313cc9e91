#include "OutputFolderLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {
// A set puts its files in place within milliseconds; a holder that takes
// seconds is stuck, and the waiting set gives up with an error instead of
// freezing the window.
int waitLimitMs = 5000;
OutputFolderLock::WaitObserver waitObserver = nullptr;
OutputFolderLock::WhileWaiting whileWaiting = nullptr;

// One folder reached through two paths is one folder.
QString folderKey(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}
} // namespace

int OutputFolderLock::defaultWaitMs()
{
    return waitLimitMs;
}

void OutputFolderLock::setDefaultWaitMs(int ms)
{
    waitLimitMs = ms;
}

void OutputFolderLock::setWaitObserver(WaitObserver observer)
{
    waitObserver = observer;
}

void OutputFolderLock::setWhileWaiting(WhileWaiting observer)
{
    whileWaiting = observer;
}

QString OutputFolderLock::lockFileName(const QString &outputFolder)
{
    const QByteArray digest = QCryptographicHash::hash(folderKey(outputFolder).toUtf8(), QCryptographicHash::Sha256);
    // A few hundred lock files at most, however many folders the user
    // writes into; two folders that share one only wait for each other in
    // the rare moment both are written at once.
    return QStringLiteral("lock-") + QString::fromLatin1(digest.toHex().left(2));
}

OutputFolderLock::Result OutputFolderLock::lock(const QString &notesFolder, const QStringList &outputFolders, int waitMs,
                                                bool *waited)
{
    release();
    if (waited)
        *waited = false;
    if (notesFolder.isEmpty())
        return Unavailable;
#ifdef Q_OS_UNIX
    QStringList names;
    for (const QString &folder : outputFolders)
        names << lockFileName(folder);
    names.removeDuplicates();
    std::sort(names.begin(), names.end());

    QElapsedTimer clock;
    clock.start();
    bool told = false;
    Result result = Locked;
    for (const QString &name : qAsConst(names)) {
        const int fd = ::open(QFile::encodeName(notesFolder + QLatin1Char('/') + name).constData(),
                              O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            result = Unavailable;
            break;
        }
        while (result == Locked && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                result = Unavailable;
            else if (clock.elapsed() >= waitMs)
                result = Busy;
            else {
                if (!told && waitObserver)
                    waitObserver(true);
                told = true;
                if (whileWaiting)
                    whileWaiting();
                QThread::msleep(10);
            }
        }
        if (result != Locked) {
            ::close(fd);
            break;
        }
        handles << fd;
    }
    if (told && waitObserver)
        waitObserver(false);
    if (waited)
        *waited = told;
    if (result != Locked)
        release();
    return result;
#else
    Q_UNUSED(outputFolders)
    Q_UNUSED(waitMs)
    return Unavailable;
#endif
}

void OutputFolderLock::release()
{
#ifdef Q_OS_UNIX
    for (int fd : qAsConst(handles))
        ::close(fd);
#endif
    handles.clear();
}
