#include "StagedSetRecord.h"

#include "FileSystemCalls.h"

#include <QRandomGenerator>
#include <QRegularExpression>

using namespace FileSystemCalls;

namespace {

const QByteArray FirstLine = "KytoClockConfig staged file set 4\n";
// A record lists a handful of files, each line at most two paths of the
// longest kind, percent-encoded: a set of dozens of such files fits, and a
// set that would need more goes on without a record.
const qint64 MaxRecordSize = 1 << 20;

} // namespace

// From the system itself: two processes (a forked one, too) never draw
// from one sequence.
QString StagedSetRecord::freshTag()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

QString StagedSetRecord::ownWord()
{
    return QStringLiteral("kytoclockconfig");
}

QString StagedSetRecord::namePrefix()
{
    return QStringLiteral("set-");
}

bool StagedSetRecord::isRecordName(const QString &fileName, QString *tag)
{
    static const QRegularExpression recordName(QStringLiteral("^set-([0-9a-f]{8})$"));
    const QRegularExpressionMatch match = recordName.match(fileName);
    if (match.hasMatch() && tag)
        *tag = match.captured(1);
    return match.hasMatch();
}

bool StagedSetRecord::create(const QString &notesFolder)
{
    close();
    if (createUnnamed(file, notesFolder)) {
        if (tryLock(file) && writeAndSync(file, FirstLine)) {
            for (int attempt = 0; attempt < 16; ++attempt) {
                recordTag = freshTag();
                recordPath = notesFolder + QLatin1Char('/') + namePrefix() + recordTag;
                if (giveName(file, recordPath)) {
                    wholeLinesEnd = FirstLine.size();
                    return true;
                }
                // A name that is taken is never written over; any other
                // refusal means this file system names no file afterwards.
                if (statusOf(recordPath).isMissing())
                    break;
            }
        }
        close();
    }
    return openNamed(notesFolder);
}

// Where a file cannot be named after it is written, the record is made
// under its name and its first line follows at once.
bool StagedSetRecord::openNamed(const QString &folder)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        recordTag = freshTag();
        recordPath = folder + QLatin1Char('/') + namePrefix() + recordTag;
        file.setFileName(recordPath);
        // NewOnly: a name that is taken is never written over.
        if (file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            if (tryLock(file) && writeAndSync(file, FirstLine)) {
                wholeLinesEnd = FirstLine.size();
                return true;
            }
            remove();
            return false;
        }
        if (statusOf(recordPath).isMissing())
            return false;
    }
    return false;
}

bool StagedSetRecord::openExisting(const QString &path)
{
    close();
    QString tag;
    if (!isRecordName(path.section(QLatin1Char('/'), -1), &tag))
        return false;
    const Status named = statusOf(path);
    if (!named.isRegularFile() || named.links != 1 || !named.ownedByUser || named.size > MaxRecordSize)
        return false;
#ifdef Q_OS_UNIX
    // Never waits: not for a FIFO that took the name since, nor for a lock.
    if (!openWithoutWaiting(file, path, QIODevice::ReadWrite))
        return false;
    // Locked first, then looked at again: a repair that settled and
    // removed the record meanwhile leaves it with no name.
    if (!statusOf(file).isRegularFile() || !tryLock(file) || statusOf(file).links != 1
        || file.read(FirstLine.size()) != FirstLine) {
        close();
        return false;
    }
    recordTag = tag;
    recordPath = path;
    wholeLinesEnd = FirstLine.size();
    return true;
#else
    return false;
#endif
}

QList<QByteArray> StagedSetRecord::readLines()
{
    if (!file.seek(wholeLinesEnd))
        return {};
    const QByteArray rest = file.read(MaxRecordSize - wholeLinesEnd);
    const int complete = rest.lastIndexOf('\n') + 1;
    QList<QByteArray> lines = rest.left(complete).split('\n');
    lines.removeLast();   // what follows the last line end
    wholeLinesEnd += complete;
    return lines;
}

bool StagedSetRecord::append(const QByteArray &line)
{
    // A record a repair would not read to its end is never written.
    if (wholeLinesEnd + line.size() + 1 > MaxRecordSize)
        return false;
    if (file.size() != wholeLinesEnd && !file.resize(wholeLinesEnd))
        return false;
    if (!file.seek(wholeLinesEnd) || !writeAndSync(file, line + '\n'))
        return false;
    wholeLinesEnd += line.size() + 1;
    return true;
}

bool StagedSetRecord::remove()
{
#ifdef Q_OS_WIN
    close();   // an open file cannot be removed there
#endif
    const bool removed = QFile::remove(recordPath);
    close();
    return removed;
}
