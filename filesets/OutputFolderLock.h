#ifndef OUTPUTFOLDERLOCK_H
#define OUTPUTFOLDERLOCK_H

#include <QString>
#include <QStringList>
#include <QVector>

// Makes a second set of the same user into the same output folders (another
// instance of the program) wait for the first instead of mixing with it.
// What is locked is a file in the user's notes folder named after each
// output folder, never anything in the output folder itself: nobody else
// can open it, so nobody else's lock delays a set.
class OutputFolderLock
{
public:
    OutputFolderLock() = default;
    ~OutputFolderLock() { release(); }
    OutputFolderLock(const OutputFolderLock &) = delete;
    OutputFolderLock &operator=(const OutputFolderLock &) = delete;

    enum Result {
        Locked,
        Busy,          // the user's other set kept one for the whole wait
        Unavailable,   // no notes folder, or a file system without locks
    };
    // Locks every folder, in one order for every caller; waits up to waitMs
    // for another holder, and waited tells whether it had to.
    Result lock(const QString &notesFolder, const QStringList &outputFolders, int waitMs, bool *waited = nullptr);
    void release();

    // How long a set waits for another one; a test shortens it.
    static int defaultWaitMs();
    static void setDefaultWaitMs(int ms);

    // Told when a set begins waiting and when it stops, so that the window
    // can show the wait cursor meanwhile; null (the default) for nobody.
    using WaitObserver = void (*)(bool waiting);
    static void setWaitObserver(WaitObserver observer);
    // Told again and again while a set waits (every few milliseconds,
    // between two tries), so that the window can keep itself drawn; null
    // (the default) for nobody.
    using WhileWaiting = void (*)();
    static void setWhileWaiting(WhileWaiting observer);

    // The name of the lock file of an output folder.
    static QString lockFileName(const QString &outputFolder);

private:
    QVector<int> handles;
};

#endif // OUTPUTFOLDERLOCK_H
