#include "StagedFileSet.h"

#include "FileSystemCalls.h"
#include "UserNotesFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cstring>

using namespace FileSystemCalls;

namespace {

StagedFileSet::StepObserver stepObserver = nullptr;

void stepDone()
{
    if (stepObserver)
        stepObserver();
}

const QByteArray FileLine = "file ";
const QByteArray KeptLine = "kept ";
const QByteArray CommitLine = "commit ";
const QByteArray UndoLine = "undo ";
const QByteArray None = "-";

QString workName(const QString &target, const QString &kind, const QString &tag)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + StagedSetRecord::ownWord()
           + QLatin1Char('-') + kind + QLatin1Char('-') + tag;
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

// A link is followed to the file it names, which is what gets replaced.
QString resolved(const QString &path)
{
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo link(current);
        if (!link.isSymLink())
            break;
        current = link.symLinkTarget();
    }
    return cleanAbsolute(current);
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

} // namespace

// What one repair may act on: sets whose every target lies in one of the
// folders, or is the file that the noted link, still standing in one of
// them, leads to (and, for the sets of one file, is that file).
struct StagedFileSet::Scope {
    QStringList folders;
    QString onlyTarget;

    bool allows(const Entry &entry) const
    {
        if (!onlyTarget.isEmpty() && entry.target != onlyTarget)
            return false;
        if (folders.contains(folderOf(entry.target)))
            return true;
        return !entry.link.isEmpty() && folders.contains(folderOf(entry.link))
               && statusOf(entry.link).identity.toText() == entry.linkIdentity && resolved(entry.link) == entry.target;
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

bool StagedFileSet::isReplaceable(const QString &path)
{
    const QFileInfo target(resolved(path));
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        return false;
    const QFileInfo folder(target.absolutePath());
    return folder.isDir() && folder.isWritable();
}

bool StagedFileSet::fail(const QString &path)
{
    failed = path;
    return false;
}

StagedFileSet::Entry StagedFileSet::entryFor(const QString &target, const QString &tag)
{
    Entry entry;
    entry.target = target;
    entry.staged = workName(target, QStringLiteral("new"), tag);
    entry.earlier = workName(target, QStringLiteral("old"), tag);
    return entry;
}

bool StagedFileSet::holdsNew(const Entry &entry, const QString &path)
{
    return holds(path, entry.newIdentity, entry.newDigest);
}

// The earlier file itself, or the copy the set made of it.
bool StagedFileSet::holdsEarlier(const Entry &entry, const QString &path)
{
    if (entry.earlierIdentity.isEmpty())
        return false;
    return holds(path, entry.earlierIdentity, entry.earlierDigest)
           || (!entry.keptIdentity.isEmpty() && holds(path, entry.keptIdentity, entry.earlierDigest));
}

// The target is what the set found there: the same file with the same
// bytes, or still no file.
bool StagedFileSet::targetUnchanged(const Entry &entry)
{
    return entry.earlierIdentity.isEmpty() ? statusOf(entry.target).isMissing() : holdsEarlier(entry, entry.target);
}

bool StagedFileSet::appendLine(StagedSetRecord &record, const QByteArray &line)
{
    if (!record.isOpen())
        return true;   // a set without a record (see UserNotesFolder)
    if (!record.append(line))
        return false;
    stepDone();
    return true;
}

void StagedFileSet::removeRecord(StagedSetRecord &record)
{
    if (record.isOpen() && record.remove())
        stepDone();
}

// The user's other set into the same folders is waited for; the record
// goes into the notes folder, or nowhere where that cannot be used.
bool StagedFileSet::begin(const QString &path)
{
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

bool StagedFileSet::stage(const QString &path, const QByteArray &bytes)
{
    failed.clear();
    waitedInVain = false;
    if (!isReplaceable(path))
        return fail(path);
    if (!begun && !begin(path))
        return fail(path);
    Entry entry = entryFor(resolved(path), tag);
    entry.path = path;
    if (QFileInfo(path).isSymLink()) {
        entry.link = cleanAbsolute(path);
        entry.linkIdentity = statusOf(entry.link).identity.toText();
    }
    if (!statusOf(entry.target).isMissing()) {
        Status found;
        QByteArray earlierBytes;
        if (!readRegular(entry.target, MaxFileSize, found, earlierBytes))
            return fail(path);
        entry.earlierIdentity = found.identity.toText();
        entry.earlierDigest = digestOf(earlierBytes);
    }
    return writeStaged(entry, bytes) || fail(path);
}

bool StagedFileSet::writeStaged(Entry &entry, const QByteArray &bytes)
{
    const bool replaces = !entry.earlierIdentity.isEmpty();
    entry.newDigest = digestOf(bytes);
    auto line = [&entry]() {
        return FileLine + encoded(entry.target) + ' ' + (entry.link.isEmpty() ? None : encoded(entry.link)) + ' '
               + orNone(entry.linkIdentity) + ' ' + orNone(entry.earlierIdentity) + ' ' + orNone(entry.earlierDigest)
               + ' ' + entry.newIdentity + ' ' + entry.newDigest;
    };
    QFile content;
    if (createUnnamed(content, folderOf(entry.target))) {
        if (!writeAndSync(content, bytes) || (replaces && !copyPermissions(content, entry.target)))
            return false;   // a file without a name leaves nothing behind
        entry.newIdentity = statusOf(content).identity.toText();
        // Noted before it has a name, so that a repair finds it and knows
        // it for the set's own.
        if (!appendLine(record, line()))
            return false;
        entry.dropped = true;
        entries << entry;
        if (!giveName(content, entry.staged))
            return false;
        entries.last().dropped = false;
        stepDone();
        return true;
    }

    // Where a file cannot be named after it is written, it is noted as
    // soon as it is complete.
    content.setFileName(entry.staged);
    if (!content.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    stepDone();
    entry.newIdentity = statusOf(content).identity.toText();
    bool written = writeAndSync(content, bytes) && (!replaces || copyPermissions(content, entry.target));
    content.close();
    if (written)
        written = appendLine(record, line());
    if (!written) {
        QFile::remove(entry.staged);
        return false;
    }
    entries << entry;
    return true;
}

// The earlier file gets a second name beside it, or, where the file system
// has no links, a copy that is noted before it has a name.
bool StagedFileSet::keepEarlier(Entry &entry, int index)
{
    if (hardLink(entry.target, entry.earlier)) {
        entry.kept = true;
        stepDone();
        return true;
    }
    Status found;
    QByteArray bytes;
    if (!readRegular(entry.target, MaxFileSize, found, bytes) || digestOf(bytes) != entry.earlierDigest)
        return false;
    auto line = [&entry, index]() { return KeptLine + QByteArray::number(index) + ' ' + entry.keptIdentity; };
    QFile copy;
    if (createUnnamed(copy, folderOf(entry.earlier))) {
        if (!writeAndSync(copy, bytes) || !copyPermissions(copy, entry.target))
            return false;
        entry.keptIdentity = statusOf(copy).identity.toText();
        if (!appendLine(record, line()) || !giveName(copy, entry.earlier))
            return false;
    } else {
        copy.setFileName(entry.earlier);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        stepDone();
        entry.keptIdentity = statusOf(copy).identity.toText();
        const bool written = writeAndSync(copy, bytes) && copyPermissions(copy, entry.target);
        copy.close();
        if (!written || !appendLine(record, line())) {
            QFile::remove(entry.earlier);
            return false;
        }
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
            set.begun = false;
            set.folderLock.release();
        }
    } endOfSet{*this};
    // Each target must still be the file the set found when it staged (or
    // still none): one that somebody changed or put there meanwhile is not
    // replaced. The earlier files are kept before anything changes.
    QByteArray states = CommitLine;
    QSet<QString> folders;
    for (int i = 0; i < entries.size(); ++i) {
        Entry &entry = entries[i];
        if (entry.dropped) {
            states += '-';
            continue;
        }
        folders << folderOf(entry.target);
        if (!targetUnchanged(entry) || (!entry.earlierIdentity.isEmpty() && !keepEarlier(entry, i))) {
            discard(entries, record);
            return fail(entry.path);
        }
        states += entry.kept ? 'o' : 'n';
    }
    // The work files' names reach the disk before the line that relies on
    // them; from this line on a repair completes the set instead of undoing it.
    for (const QString &folder : qAsConst(folders))
        syncFolder(folder);
    if (!appendLine(record, states)) {
        discard(entries, record);
        return fail(QString());
    }
    int failedAt = -1;
    if (!placeAll(entries, &failedAt)) {
        const QString path = entries.at(failedAt).path;
        takeBack(entries, record, false);
        return fail(path);
    }
    finish(entries, record);
    return true;
}

// A file that did not exist before the set takes only a free name, so a
// file that appeared there meanwhile is never replaced.
bool StagedFileSet::placeAll(QVector<Entry> &entries, int *failedAt)
{
    QSet<QString> folders;
    for (int i = 0; i < entries.size(); ++i) {
        Entry &entry = entries[i];
        if (entry.dropped || entry.placed)
            continue;
        if (!(entry.kept ? renameOver(entry.staged, entry.target) : renameToFreeName(entry.staged, entry.target))) {
            *failedAt = i;
            return false;
        }
        entry.placed = true;
        folders << folderOf(entry.target);
        stepDone();
    }
    for (const QString &folder : qAsConst(folders))
        syncFolder(folder);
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
        appendLine(record, placed);
    }
    QSet<QString> folders;
    for (const Entry &entry : qAsConst(entries)) {
        if (entry.dropped || !entry.placed)
            continue;
        // Only the very file the set placed is taken back.
        if (!holdsNew(entry, entry.target))
            continue;
        if (entry.kept) {
            if (holdsEarlier(entry, entry.earlier) && renameOver(entry.earlier, entry.target))
                stepDone();
        } else if (QFile::remove(entry.target)) {
            stepDone();
        }
        folders << folderOf(entry.target);
    }
    for (const QString &folder : qAsConst(folders))
        syncFolder(folder);
    discard(entries, record);
}

// The set's own work files go; a name that holds anything but what the
// set noted for it is left alone.
void StagedFileSet::discard(const QVector<Entry> &entries, StagedSetRecord &record)
{
    for (const Entry &entry : entries) {
        if (holdsNew(entry, entry.staged) && QFile::remove(entry.staged))
            stepDone();
        if (holdsEarlier(entry, entry.earlier) && QFile::remove(entry.earlier))
            stepDone();
    }
    // Last, so that a repair cut off in turn still finds the set.
    removeRecord(record);
}

void StagedFileSet::finish(const QVector<Entry> &entries, StagedSetRecord &record)
{
    // What is left is a second name of placed content (where a file system
    // without the kernel's guard against replacing was cut off between two
    // steps) and the earlier files: the same as a discard.
    discard(entries, record);
}

void StagedFileSet::recover(const QStringList &folders)
{
    Scope scope;
    for (const QString &folder : folders)
        scope.folders << cleanAbsolute(folder);
    scope.folders.removeDuplicates();
    recoverIn(scope);
}

void StagedFileSet::recoverFile(const QString &path)
{
    Scope scope;
    scope.onlyTarget = resolved(path);
    scope.folders << folderOf(cleanAbsolute(path)) << folderOf(scope.onlyTarget);
    scope.folders.removeDuplicates();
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
            if (fields.size() != 7)
                return false;
            Entry entry = entryFor(QUrl::fromPercentEncoding(fields.at(0)), record.tag());
            entry.link = fields.at(1) == None ? QString() : QUrl::fromPercentEncoding(fields.at(1));
            entry.linkIdentity = fieldValue(fields.at(2));
            entry.earlierIdentity = fieldValue(fields.at(3));
            entry.earlierDigest = fieldValue(fields.at(4));
            entry.newIdentity = fieldValue(fields.at(5));
            entry.newDigest = fields.at(6);
            if (!isCleanAbsolute(entry.target) || (!entry.link.isEmpty() && !isCleanAbsolute(entry.link))
                || entry.newIdentity.isEmpty() || !isDigest(entry.newDigest)
                || entry.earlierIdentity.isEmpty() != entry.earlierDigest.isEmpty()
                || (!entry.earlierDigest.isEmpty() && !isDigest(entry.earlierDigest)))
                return false;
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
    // A set cut off before it staged anything, or whose folders are gone,
    // has nothing left to settle.
    const bool gone = std::any_of(entries.begin(), entries.end(),
                                  [](const Entry &entry) { return !QFileInfo(folderOf(entry.target)).isDir(); });
    if (entries.isEmpty() || gone) {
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
        entry.placed = holdsNew(entry, entry.target);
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
        finish(entries, record);
    else
        takeBack(entries, record, false);
}
