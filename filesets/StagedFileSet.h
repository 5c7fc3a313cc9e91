#ifndef STAGEDFILESET_H
#define STAGEDFILESET_H

#include "FolderHandle.h"
#include "OutputFolderLock.h"
#include "StagedSetRecord.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Files that belong together, written aside first and put in place as one:
// either every target gets its new content, or every target stays exactly
// as it was and no file of the set remains.
//
//   StagedFileSet::recover({srcDir, incDir});   // what a killed run left
//   StagedFileSet files({srcDir, incDir});
//   for (const Output &out : outputs)
//       if (!files.stage(out.path, out.bytes))
//           return false;          // the set removes what it staged
//   return files.commit();
//
// A target is only ever changed by renaming its new content over it, so at
// every moment its name holds the whole old or the whole new file.
//
// A set looks each of its folders up once (see FolderHandle) and from then
// on reaches every name in it through that handle: whatever another user
// who may write there renames or swaps meanwhile, the set writes, places,
// takes back and removes only in the folders it checked, or fails whole.
// A link on the way to a target is followed only where it is the user's
// own or root's; where another user's stands, the set fails and writes
// nothing.
//
// Work files sit beside each target (a link is followed) and carry the
// program's word and the set's tag: ".main.c.kytoclockconfig-new-1a2b3c4d"
// (the new content), ".main.c.kytoclockconfig-old-1a2b3c4d" (the earlier
// file, linked or copied before anything changes).
//
// The set keeps its record (see StagedSetRecord) in the user's notes folder
// (see UserNotesFolder), never beside its files: for each target its path,
// the link followed to it, the identities of their folders, and the
// identity and SHA-256 of the earlier file and of the new one. Nothing
// found in an output or design folder is ever read as a record. Where the
// notes folder cannot be used, or the record cannot be written (a full
// disk, a record past the size a repair reads), the set goes on without
// one: a kill then still leaves every name whole, but its work files stay.
//
// A set that is cut off (a crash, a kill) is settled by the next repair of
// its folders: undone while it was not yet committed, completed once it
// was, undone if its own undo had begun. A folder is used only while it is
// the noted one; a work file or target only while it shows the identity
// and the digest noted for it; a link only while it is the noted link and
// leads to the noted file. If any target has changed since the set noted
// it, the whole set is given up: its own work files go and nothing is
// completed or taken back. A record whose folders are no longer where it
// noted them is dropped, and one still in use by a running set (another
// instance of the program) is left to it.
class StagedFileSet
{
public:
    // outputFolders: the folders a second set waits for (the folder of the
    // first target where none are given).
    explicit StagedFileSet(const QStringList &outputFolders = QStringList());
    // Removes whatever was staged and not put in place.
    ~StagedFileSet();
    StagedFileSet(const StagedFileSet &) = delete;
    StagedFileSet &operator=(const StagedFileSet &) = delete;

    // Writes the bytes completely beside path (a link of the user's or
    // root's is followed to its target). False when path cannot be replaced
    // (see isReplaceable), the write fails, or the user's other set into
    // these folders kept running for the whole wait; nothing of this file
    // stays staged then.
    bool stage(const QString &path, const QByteArray &bytes);

    // Puts every staged file in place. On any failure (a target that
    // changed since it was staged, say) the files already put in place are
    // taken back and the earlier ones restored.
    bool commit();

    // After stage() or commit() failed: the target that could not be
    // written (empty when the failure had nothing to do with one target).
    QString failedPath() const { return failed; }
    // After stage() failed: whether it was because the user's other set
    // (another copy of the program) kept these folders for the whole wait.
    bool failedWaiting() const { return waitedInVain; }

    // Whether path can take new content: it is absent or a writable regular
    // file (a link of the user's or root's counts as its target), in a
    // folder that is writable, and no link of another user's stands on the
    // way.
    static bool isReplaceable(const QString &path);

    // Settles every recorded set whose targets all lie in these folders or
    // are reached through links standing in them.
    static void recover(const QStringList &folders);
    // The same for the sets of path alone.
    static void recoverFile(const QString &path);

    // Called after every change a set makes on disk, so that a test can
    // end a process at each of them; null (the default) for none.
    using StepObserver = void (*)();
    static void setStepObserver(StepObserver observer);
    // Called as a set begins and just before every change it makes on disk,
    // after the checks that allow it: where another user racing the set
    // would act; null (the default) for none.
    static void setBeforeChangeObserver(StepObserver observer);

private:
    struct Entry {
        QString path;                   // as the caller named it
        QString targetPath;             // the file that is replaced (a link followed)
        QString linkPath;               // the caller's name where it is a link, else empty
        FolderHandle::Shared folder;    // the target's folder, held
        QByteArray name;                // the target's name in its folder
        QByteArray folderIdentity;
        QByteArray linkFolderIdentity;
        QByteArray linkIdentity;
        QByteArray staged;              // the new content, until it is put in place
        QByteArray earlier;             // the earlier file, while it may be needed
        QByteArray earlierIdentity;     // empty where the target was absent
        QByteArray earlierDigest;
        uint earlierPermissions = 0;
        QByteArray keptIdentity;        // of the earlier file's copy, where it is no link
        QByteArray newIdentity;
        QByteArray newDigest;
        bool dropped = false;   // listed, but its staging failed
        bool kept = false;      // earlier holds the file it replaces
        bool placed = false;    // the new content is in place
    };
    struct Scope;
    struct RecordState;

    bool begin(const QString &path);
    FolderHandle::Target targetOf(const QString &path);
    bool writeStaged(Entry &entry, const QByteArray &bytes);
    bool keepEarlier(Entry &entry, int index);
    bool fail(const QString &path);

    static void setWorkNames(Entry &entry, const QString &tag);
    static bool isReplaceable(const FolderHandle::Target &target);
    static bool holdsEarlier(const Entry &entry, const QByteArray &name);
    static bool holdsNew(const Entry &entry, const QByteArray &name);
    static bool targetUnchanged(const Entry &entry);
    static void note(StagedSetRecord &record, const QByteArray &line);
    static void recoverIn(const Scope &scope);
    static void settle(const QString &recordPath, const Scope &scope);
    static bool readRecord(StagedSetRecord &record, RecordState &state);
    static bool placeAll(QVector<Entry> &entries, int *failedAt);
    static void takeBack(QVector<Entry> &entries, StagedSetRecord &record, bool logged);
    static void discard(const QVector<Entry> &entries, StagedSetRecord &record);
    static void removeRecord(StagedSetRecord &record);

    QStringList outputFolders;
    QHash<QString, FolderHandle::Shared> heldFolders;   // by the path they were opened by
    QVector<Entry> entries;
    StagedSetRecord record;
    OutputFolderLock folderLock;
    QString tag;
    bool begun = false;
    bool waitedInVain = false;
    QString failed;
};

#endif // STAGEDFILESET_H
