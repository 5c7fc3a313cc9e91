#include "StagedFileSet.h"

#include "FileSystemCalls.h"
#include "UserNotesFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cstring>

using namespace FileSystemCalls;

namespace {

StagedFileSet::StepObserver stepObserver = nullptr;
StagedFileSet::StepObserver beforeChangeObserver = nullptr;

void stepDone()
{
    if (stepObserver)
        stepObserver();
}

void aboutToChange()
{
    if (beforeChangeObserver)
        beforeChangeObserver();
}

const QByteArray FileLine = "file ";
const QByteArray KeptLine = "kept ";
const QByteArray CommitLine = "commit ";
const QByteArray UndoLine = "undo ";
const QByteArray None = "-";

QByteArray workName(const QByteArray &name, const char *kind, const QString &tag)
{
    return '.' + name + '.' + StagedSetRecord::ownWord().toLatin1() + '-' + kind + '-' + tag.toLatin1();
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The folder of a clean absolute path.
QString folderOf(const QString &path)
{
    return QFileInfo(path).path();
}

bool isCleanAbsolute(const QString &path)
{
    return QDir::isAbsolutePath(path) && QDir::cleanPath(path) == path;
}

QByteArray encoded(const QString &path)
{
    return QUrl::toPercentEncoding(path);
}

QByteArray orNone(const QByteArray &field)
{
    return field.isEmpty() ? None : field;
}

QByteArray fieldValue(const QByteArray &field)
{
    return field == None ? QByteArray() : field;
}

bool onlyOf(const QByteArray &states, const char *allowed)
{
    return std::all_of(states.begin(), states.end(), [&](char c) { return c && std::strchr(allowed, c); });
}

bool isDigest(const QByteArray &field)
{
    return field.size() == 64 && onlyOf(field, "0123456789abcdef");
}

QByteArray identityOf(const FolderHandle::Shared &folder)
{
    return folder.isNull() ? QByteArray() : folder->identity().toText();
}

// Each folder once, for syncing what was done in them.
void addFolder(QVector<FolderHandle::Shared> &folders, const FolderHandle::Shared &folder)
{
    if (!folders.contains(folder))
        folders << folder;
}

void syncAll(const QVector<FolderHandle::Shared> &folders)
{
    for (const FolderHandle::Shared &folder : folders)
        folder->sync();
}

} // namespace

// What one repair may act on: sets whose every target lies in one of the
// folders, or is the file that the noted link, still standing in one of
// them, leads to (and, for the sets of one file, is that file). Folders
// are told apart by their identity, not by the path they were reached by.
struct StagedFileSet::Scope {
    QVector<FolderHandle::Shared> folders;
    FolderHandle::Target onlyTarget;

    bool holdsFolder(const QByteArray &identity) const
    {
        return std::any_of(folders.begin(), folders.end(),
                           [&identity](const FolderHandle::Shared &folder) { return identityOf(folder) == identity; });
    }

    bool allows(const Entry &entry) const
    {
        if (onlyTarget.isValid()
            && (identityOf(onlyTarget.folder) != entry.folderIdentity || onlyTarget.name != entry.name))
            return false;
        if (holdsFolder(entry.folderIdentity))
            return true;
        if (entry.linkPath.isEmpty() || !holdsFolder(entry.linkFolderIdentity))
            return false;
        const FolderHandle::Target link = FolderHandle::resolve(entry.linkPath);
        return link.isValid() && identityOf(link.linkFolder) == entry.linkFolderIdentity
               && link.linkIdentity == entry.linkIdentity && identityOf(link.folder) == entry.folderIdentity
               && link.name == entry.name;
    }
};

StagedFileSet::StagedFileSet(const QStringList &outputFolders)
{
    for (const QString &folder : outputFolders)
        this->outputFolders << cleanAbsolute(folder);
}

StagedFileSet::~StagedFileSet()
{
    if (begun)
        discard(entries, record);
}

void StagedFileSet::setStepObserver(StepObserver observer)
{
    stepObserver = observer;
}

void StagedFileSet::setBeforeChangeObserver(StepObserver observer)
{
    beforeChangeObserver = observer;
}

bool StagedFileSet::isReplaceable(const FolderHandle::Target &target)
{
    if (!target.isValid())
        return false;
    const Status status = target.folder->status(target.name);
    if (!status.isMissing() && (!status.isRegularFile() || !target.folder->isWritable(target.name)))
        return false;
    return target.folder->isWritable();
}

bool StagedFileSet::isReplaceable(const QString &path)
{
    return isReplaceable(FolderHandle::resolve(path));
}

bool StagedFileSet::fail(const QString &path)
{
    failed = path;
    return false;
}

void StagedFileSet::setWorkNames(Entry &entry, const QString &tag)
{
    entry.staged = workName(entry.name, "new", tag);
    entry.earlier = workName(entry.name, "old", tag);
}

bool StagedFileSet::holdsNew(const Entry &entry, const QByteArray &name)
{
    return entry.folder->holds(name, entry.newIdentity, entry.newDigest);
}

// The earlier file itself, or the copy the set made of it.
bool StagedFileSet::holdsEarlier(const Entry &entry, const QByteArray &name)
{
    if (entry.earlierIdentity.isEmpty())
        return false;
    return entry.folder->holds(name, entry.earlierIdentity, entry.earlierDigest)
           || (!entry.keptIdentity.isEmpty() && entry.folder->holds(name, entry.keptIdentity, entry.earlierDigest));
}

// The target is what the set found there: the same file with the same
// bytes, or still no file.
bool StagedFileSet::targetUnchanged(const Entry &entry)
{
    return entry.earlierIdentity.isEmpty() ? entry.folder->status(entry.name).isMissing()
                                           : holdsEarlier(entry, entry.name);
}

// A record that cannot take the line (a full disk, a record past the size
// a repair reads) is dropped, and the set goes on without one: its names
// stay whole all the same, only a repair of it after a kill is lost.
void StagedFileSet::note(StagedSetRecord &record, const QByteArray &line)
{
    if (!record.isOpen())
        return;   // a set without a record
    if (record.append(line))
        stepDone();
    else
        removeRecord(record);
}

void StagedFileSet::removeRecord(StagedSetRecord &record)
{
    if (record.isOpen() && record.remove())
        stepDone();
}

// The user's other set into the same folders is waited for; the folders
// are looked up once; the record goes into the notes folder, or nowhere
// where that cannot be used.
bool StagedFileSet::begin(const QString &path)
{
    aboutToChange();
    const QString notes = UserNotesFolder::path();
    QStringList folders = outputFolders;
    if (folders.isEmpty())
        folders << folderOf(cleanAbsolute(path));
    bool waited = false;
    if (folderLock.lock(notes, folders, OutputFolderLock::defaultWaitMs(), &waited) == OutputFolderLock::Busy) {
        waitedInVain = true;
        return false;
    }
    // The other set may have been cut off meanwhile: it is settled before
    // this one begins.
    if (waited) {
        if (outputFolders.isEmpty())
            recoverFile(path);
        else
            recover(outputFolders);
    }
    heldFolders.clear();
    for (const QString &folder : qAsConst(folders)) {
        const FolderHandle::Shared held = FolderHandle::open(folder);
        if (held.isNull()) {
            folderLock.release();
            return false;
        }
        heldFolders.insert(folder, held);
    }
    begun = true;
    if (!notes.isEmpty() && record.create(notes)) {
        stepDone();
        syncFolder(notes);
        tag = record.tag();
    } else {
        tag = StagedSetRecord::freshTag();
    }
    return true;
}

// The file path names, reached from the folder the set holds for it (held
// on first use where the set was told of no such folder).
FolderHandle::Target StagedFileSet::targetOf(const QString &path)
{
    const QFileInfo named(cleanAbsolute(path));
    FolderHandle::Shared folder = heldFolders.value(named.path());
    if (folder.isNull()) {
        folder = FolderHandle::open(named.path());
        if (folder.isNull())
            return FolderHandle::Target();
        heldFolders.insert(named.path(), folder);
    }
    return FolderHandle::resolveIn(folder, QFile::encodeName(named.fileName()));
}

bool StagedFileSet::stage(const QString &path, const QByteArray &bytes)
{
    failed.clear();
    waitedInVain = false;
    if (!begun && !begin(path))
        return fail(path);
    const FolderHandle::Target target = targetOf(path);
    if (!isReplaceable(target))
        return fail(path);
    Entry entry;
    entry.path = path;
    entry.folder = target.folder;
    entry.name = target.name;
    entry.targetPath = target.path();
    entry.folderIdentity = identityOf(target.folder);
    if (!target.linkFolder.isNull()) {
        entry.linkPath = target.linkPath();
        entry.linkFolderIdentity = identityOf(target.linkFolder);
        entry.linkIdentity = target.linkIdentity;
    }
    setWorkNames(entry, tag);
    if (!entry.folder->status(entry.name).isMissing()) {
        Status found;
        QByteArray earlierBytes;
        if (!entry.folder->readRegular(entry.name, MaxFileSize, found, earlierBytes))
            return fail(path);
        entry.earlierIdentity = found.identity.toText();
        entry.earlierDigest = digestOf(earlierBytes);
        entry.earlierPermissions = found.permissions;
    }
    return writeStaged(entry, bytes) || fail(path);
}

bool StagedFileSet::writeStaged(Entry &entry, const QByteArray &bytes)
{
    const bool replaces = !entry.earlierIdentity.isEmpty();
    entry.newDigest = digestOf(bytes);
    auto line = [&entry]() {
        return FileLine + encoded(entry.targetPath) + ' ' + (entry.linkPath.isEmpty() ? None : encoded(entry.linkPath))
               + ' ' + orNone(entry.linkIdentity) + ' ' + orNone(entry.earlierIdentity) + ' '
               + orNone(entry.earlierDigest) + ' ' + entry.newIdentity + ' ' + entry.newDigest + ' '
               + orNone(entry.folderIdentity) + ' ' + orNone(entry.linkFolderIdentity);
    };
    const FolderHandle &folder = *entry.folder;
    QFile content;
    aboutToChange();
    if (folder.createUnnamed(content)) {
        if (!writeAndSync(content, bytes) || (replaces && !setPermissions(content, entry.earlierPermissions)))
            return false;   // a file without a name leaves nothing behind
        entry.newIdentity = statusOf(content).identity.toText();
        // Noted before it has a name, so that a repair finds it and knows
        // it for the set's own.
        note(record, line());
        entry.dropped = true;
        entries << entry;
        aboutToChange();
        if (!folder.giveName(content, entry.staged))
            return false;
        entries.last().dropped = false;
        stepDone();
        return true;
    }

    // Where a file cannot be named after it is written, it is noted as
    // soon as it is complete.
    if (!folder.createNew(content, entry.staged))
        return false;
    stepDone();
    entry.newIdentity = statusOf(content).identity.toText();
    const bool written = writeAndSync(content, bytes) && (!replaces || setPermissions(content, entry.earlierPermissions));
    content.close();
    if (!written) {
        aboutToChange();
        folder.remove(entry.staged);
        return false;
    }
    note(record, line());
    entries << entry;
    return true;
}

// The earlier file gets a second name beside it, or, where the file system
// has no links, a copy that is noted before it has a name.
bool StagedFileSet::keepEarlier(Entry &entry, int index)
{
    const FolderHandle &folder = *entry.folder;
    aboutToChange();
    if (folder.hardLink(entry.name, entry.earlier)) {
        entry.kept = true;
        stepDone();
        return true;
    }
    Status found;
    QByteArray bytes;
    if (!folder.readRegular(entry.name, MaxFileSize, found, bytes) || digestOf(bytes) != entry.earlierDigest)
        return false;
    auto line = [&entry, index]() { return KeptLine + QByteArray::number(index) + ' ' + entry.keptIdentity; };
    QFile copy;
    aboutToChange();
    if (folder.createUnnamed(copy)) {
        if (!writeAndSync(copy, bytes) || !setPermissions(copy, entry.earlierPermissions))
            return false;
        entry.keptIdentity = statusOf(copy).identity.toText();
        note(record, line());
        aboutToChange();
        if (!folder.giveName(copy, entry.earlier))
            return false;
    } else {
        if (!folder.createNew(copy, entry.earlier))
            return false;
        stepDone();
        entry.keptIdentity = statusOf(copy).identity.toText();
        const bool written = writeAndSync(copy, bytes) && setPermissions(copy, entry.earlierPermissions);
        copy.close();
        if (!written) {
            aboutToChange();
            folder.remove(entry.earlier);
            return false;
        }
        note(record, line());
    }
    entry.kept = true;
    stepDone();
    return true;
}

bool StagedFileSet::commit()
{
    failed.clear();
    if (!begun)
        return true;
    struct EndOfSet {
        StagedFileSet &set;
        ~EndOfSet()
        {
            set.entries.clear();
            set.heldFolders.clear();
            set.begun = false;
            set.folderLock.release();
        }
    } endOfSet{*this};
    // Each target must still be the file the set found when it staged (or
    // still none): one that somebody changed or put there meanwhile is not
    // replaced. The earlier files are kept before anything changes.
    QByteArray states = CommitLine;
    QVector<FolderHandle::Shared> folders;
    for (int i = 0; i < entries.size(); ++i) {
        Entry &entry = entries[i];
        if (entry.dropped) {
            states += '-';
            continue;
        }
        addFolder(folders, entry.folder);
        if (!targetUnchanged(entry) || (!entry.earlierIdentity.isEmpty() && !keepEarlier(entry, i))) {
            discard(entries, record);
            return fail(entry.path);
        }
        states += entry.kept ? 'o' : 'n';
    }
    // The work files' names reach the disk before the line that relies on
    // them; from this line on a repair completes the set instead of undoing it.
    syncAll(folders);
    note(record, states);
    int failedAt = -1;
    if (!placeAll(entries, &failedAt)) {
        const QString path = entries.at(failedAt).path;
        takeBack(entries, record, false);
        return fail(path);
    }
    // What is left is the earlier files and, where a file system without
    // the kernel's guard against replacing was cut off between two steps,
    // a second name of placed content: the same as a discard.
    discard(entries, record);
    return true;
}

// A file that did not exist before the set takes only a free name, so a
// file that appeared there meanwhile is never replaced.
bool StagedFileSet::placeAll(QVector<Entry> &entries, int *failedAt)
{
    QVector<FolderHandle::Shared> folders;
    for (int i = 0; i < entries.size(); ++i) {
        Entry &entry = entries[i];
        if (entry.dropped || entry.placed)
            continue;
        const FolderHandle &folder = *entry.folder;
        aboutToChange();
        if (!(entry.kept ? folder.renameOver(entry.staged, entry.name) : folder.renameToFreeName(entry.staged, entry.name))) {
            *failedAt = i;
            return false;
        }
        entry.placed = true;
        addFolder(folders, entry.folder);
        stepDone();
    }
    syncAll(folders);
    return true;
}

void StagedFileSet::takeBack(QVector<Entry> &entries, StagedSetRecord &record, bool logged)
{
    // Which files were put in place is written down first: a repair that
    // finds the undo cut off repeats it without guessing.
    if (!logged) {
        QByteArray placed = UndoLine;
        for (const Entry &entry : qAsConst(entries))
            placed += entry.dropped ? '-' : entry.placed ? '1' : '0';
        note(record, placed);
    }
    QVector<FolderHandle::Shared> folders;
    for (const Entry &entry : qAsConst(entries)) {
        if (entry.dropped || !entry.placed)
            continue;
        // Only the very file the set placed is taken back, in the folder
        // the set placed it in.
        if (!holdsNew(entry, entry.name))
            continue;
        const FolderHandle &folder = *entry.folder;
        if (entry.kept) {
            if (holdsEarlier(entry, entry.earlier)) {
                aboutToChange();
                if (folder.renameOver(entry.earlier, entry.name))
                    stepDone();
            }
        } else {
            aboutToChange();
            if (folder.remove(entry.name))
                stepDone();
        }
        addFolder(folders, entry.folder);
    }
    syncAll(folders);
    discard(entries, record);
}

// The set's own work files go; a name that holds anything but what the
// set noted for it is left alone.
void StagedFileSet::discard(const QVector<Entry> &entries, StagedSetRecord &record)
{
    for (const Entry &entry : entries) {
        const FolderHandle &folder = *entry.folder;
        if (holdsNew(entry, entry.staged)) {
            aboutToChange();
            if (folder.remove(entry.staged))
                stepDone();
        }
        if (holdsEarlier(entry, entry.earlier)) {
            aboutToChange();
            if (folder.remove(entry.earlier))
                stepDone();
        }
    }
    // Last, so that a repair cut off in turn still finds the set.
    removeRecord(record);
}

void StagedFileSet::recover(const QStringList &folders)
{
    Scope scope;
    for (const QString &folder : folders) {
        const FolderHandle::Shared held = FolderHandle::open(folder);
        if (!held.isNull())
            scope.folders << held;
    }
    if (!scope.folders.isEmpty())
        recoverIn(scope);
}

void StagedFileSet::recoverFile(const QString &path)
{
    Scope scope;
    scope.onlyTarget = FolderHandle::resolve(path);
    if (!scope.onlyTarget.isValid())
        return;
    scope.folders << scope.onlyTarget.folder;
    if (!scope.onlyTarget.linkFolder.isNull())
        scope.folders << scope.onlyTarget.linkFolder;
    recoverIn(scope);
}

void StagedFileSet::recoverIn(const Scope &scope)
{
    const QString notes = UserNotesFolder::path();
    if (notes.isEmpty())
        return;
    // Regular files only: a FIFO or a device of a record's name is never
    // opened.
    const QStringList names = QDir(notes).entryList({StagedSetRecord::namePrefix() + QLatin1Char('*')},
                                                    QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (StagedSetRecord::isRecordName(name))
            settle(notes + QLatin1Char('/') + name, scope);
    }
}

// What a record says of its set.
struct StagedFileSet::RecordState {
    QVector<Entry> entries;
    bool hasCommit = false;
    bool hasUndo = false;
    QByteArray committed;   // a state for each entry: "o", "n" or "-"
    QByteArray undone;      // "1" where the entry was put in place, "0", "-"
};

// Only whole lines count: a line is written in full before what it
// announces is done. A record with a line that does not read as a
// record's is left alone.
bool StagedFileSet::readRecord(StagedSetRecord &record, RecordState &state)
{
    for (const QByteArray &line : record.readLines()) {
        if (line.startsWith(FileLine) && !state.hasCommit) {
            const QList<QByteArray> fields = line.mid(FileLine.size()).split(' ');
            if (fields.size() != 9)
                return false;
            Entry entry;
            entry.targetPath = QUrl::fromPercentEncoding(fields.at(0));
            entry.linkPath = fields.at(1) == None ? QString() : QUrl::fromPercentEncoding(fields.at(1));
            entry.linkIdentity = fieldValue(fields.at(2));
            entry.earlierIdentity = fieldValue(fields.at(3));
            entry.earlierDigest = fieldValue(fields.at(4));
            entry.newIdentity = fieldValue(fields.at(5));
            entry.newDigest = fields.at(6);
            entry.folderIdentity = fieldValue(fields.at(7));
            entry.linkFolderIdentity = fieldValue(fields.at(8));
            entry.name = QFile::encodeName(QFileInfo(entry.targetPath).fileName());
            if (!isCleanAbsolute(entry.targetPath) || (!entry.linkPath.isEmpty() && !isCleanAbsolute(entry.linkPath))
                || entry.newIdentity.isEmpty() || !isDigest(entry.newDigest) || entry.folderIdentity.isEmpty()
                || entry.linkPath.isEmpty() != entry.linkFolderIdentity.isEmpty()
                || entry.earlierIdentity.isEmpty() != entry.earlierDigest.isEmpty()
                || (!entry.earlierDigest.isEmpty() && !isDigest(entry.earlierDigest)))
                return false;
            setWorkNames(entry, record.tag());
            state.entries << entry;
        } else if (line.startsWith(KeptLine) && !state.hasCommit) {
            const QList<QByteArray> fields = line.mid(KeptLine.size()).split(' ');
            bool isIndex = false;
            const int index = fields.value(0).toInt(&isIndex);
            if (fields.size() != 2 || !isIndex || index < 0 || index >= state.entries.size() || fields.at(1).isEmpty())
                return false;
            state.entries[index].keptIdentity = fields.at(1);
        } else if (line.startsWith(CommitLine) && !state.hasCommit) {
            state.committed = line.mid(CommitLine.size());
            state.hasCommit = true;
            if (state.committed.size() != state.entries.size() || !onlyOf(state.committed, "on-"))
                return false;
        } else if (line.startsWith(UndoLine) && state.hasCommit && !state.hasUndo) {
            state.undone = line.mid(UndoLine.size());
            state.hasUndo = true;
            if (state.undone.size() != state.entries.size() || !onlyOf(state.undone, "10-"))
                return false;
        } else {
            return false;
        }
    }
    for (int i = 0; state.hasCommit && i < state.entries.size(); ++i) {
        Entry &entry = state.entries[i];
        entry.dropped = state.committed.at(i) == '-';
        entry.kept = state.committed.at(i) == 'o';
    }
    return true;
}

void StagedFileSet::settle(const QString &recordPath, const Scope &scope)
{
    StagedSetRecord record;
    RecordState state;
    if (!record.openExisting(recordPath) || !readRecord(record, state))
        return;
    QVector<Entry> &entries = state.entries;
    // Each target's folder is looked up again and must be the very folder
    // noted: a set cut off before it staged anything, or whose folders are
    // gone from where it noted them, has nothing left to settle.
    bool gone = entries.isEmpty();
    QHash<QString, FolderHandle::Shared> opened;
    for (Entry &entry : entries) {
        const QString folder = folderOf(entry.targetPath);
        if (!opened.contains(folder))
            opened.insert(folder, FolderHandle::open(folder));
        entry.folder = opened.value(folder);
        gone = gone || identityOf(entry.folder) != entry.folderIdentity;
    }
    if (gone) {
        removeRecord(record);
        return;
    }
    if (!std::all_of(entries.begin(), entries.end(), [&scope](const Entry &entry) { return scope.allows(entry); }))
        return;
    // Cut off before the commit: the targets are untouched, and only the
    // set's own work files go.
    if (!state.hasCommit) {
        discard(entries, record);
        return;
    }
    // Each target is still either the file the set found or the one it
    // placed. Anything else means somebody changed it since: the set is
    // given up whole, for neither completing nor undoing it would leave
    // one generation.
    bool whole = true;
    for (Entry &entry : entries) {
        if (entry.dropped)
            continue;
        entry.placed = holdsNew(entry, entry.name);
        if (!entry.placed && !targetUnchanged(entry))
            whole = false;
        else if (state.hasUndo && entry.placed && entry.kept && !holdsEarlier(entry, entry.earlier))
            whole = false;   // nothing to put back
        else if (!state.hasUndo && !entry.placed && !holdsNew(entry, entry.staged))
            whole = false;   // nothing to put in place
    }
    if (!whole) {
        discard(entries, record);
        return;
    }
    if (state.hasUndo) {
        takeBack(entries, record, true);
        return;
    }
    int failedAt = -1;
    if (placeAll(entries, &failedAt))
        discard(entries, record);
    else
        takeBack(entries, record, false);
}
