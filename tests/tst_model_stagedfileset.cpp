// Files written as one set: all in place, or none, with nothing left over;
// and a repair of cut-off sets that touches nothing it cannot show to be
// its own set's.
#include "FileSystemCalls.h"
#include "OutputFolderLock.h"
#include "StagedFileSet.h"
#include "UserNotesFolder.h"
#include "support/KillAtStep.h"
#include "support/OtherUser.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestNotesFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every entry under root with its bytes, where a link leads, and what kind
// of thing it is otherwise.
QStringList tree(const QString &root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString line = info.filePath().mid(root.size());
        if (info.isSymLink())
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            line += QStringLiteral(" folder");
        else if (info.isFile())
            line += QLatin1Char(' ') + QString::fromLatin1(readBytes(info.filePath()).toHex());
        else
            line += QStringLiteral(" special");
        lines << line;
    }
    lines.sort();
    return lines;
}

// The first line an earlier release's record carried: its own identity on disk.
QByteArray earlierFirstLineOf(const QString &path)
{
    return "KytoClockConfig staged file set 2 " + FileSystemCalls::statusOf(path).identity.toText() + '\n';
}

QStringList notes()
{
    return QDir(UserNotesFolder::path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What the user's notes hold besides locks: the records of sets.
QStringList records()
{
    return notes().filter(QRegularExpression(QStringLiteral("^set-")));
}

// A record's line for a file that did not exist before its set and whose
// new content is now at path.
QByteArray newFileLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return "file " + path.toUtf8() + " - - - - " + FileSystemCalls::statusOf(path).identity.toText() + ' '
           + FileSystemCalls::digestOf(file.readAll()) + ' '
           + FileSystemCalls::statusOf(QFileInfo(path).path()).identity.toText() + " -";
}

#ifdef Q_OS_UNIX
// Runs body in a child process that is killed right after its step-th
// change on disk; true when the body ran to its end instead.
bool runKilledAfterStep(int step, const std::function<bool()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        killAfterStep(step);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status);
}
#endif

// A copy of every file, folder and link under from, as a folder that was
// received (an archive, a checkout) holds them.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QVERIFY(QDir().mkpath(to));
    QStringList names;
    while (it.hasNext())
        names << it.next().mid(from.size());
    names.sort();
    for (const QString &name : qAsConst(names)) {
        const QFileInfo info(from + name);
        if (info.isSymLink())
            QVERIFY(QFile::link(info.symLinkTarget(), to + name));
        else if (info.isDir())
            QVERIFY(QDir().mkpath(to + name));
        else
            QVERIFY(QFile::copy(from + name, to + name));
    }
}

} // namespace

class TestStagedFileSet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(!useTestNotesFolder().isEmpty());
    }

    void cleanup()
    {
        OutputFolderLock::setDefaultWaitMs(5000);
        OutputFolderLock::setWaitObserver(nullptr);
    }

    // Replaced files keep their permissions, new ones appear, and nothing
    // staged or moved aside stays behind.
    void commitPutsEveryFileInPlace()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.c"), b = dir.filePath("b.h");
        writeBytes(a, "old a");
        QVERIFY(QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QFile::Permissions permissions = QFileInfo(a).permissions();

        StagedFileSet files;
        QVERIFY(files.stage(a, "new a"));
        QVERIFY(files.stage(b, "new b"));
        QCOMPARE(readBytes(a), QByteArray("old a"));   // nothing in place before the commit
        QVERIFY(!QFile::exists(b));
        QVERIFY(files.commit());
        QCOMPARE(readBytes(a), QByteArray("new a"));
        QCOMPARE(readBytes(b), QByteArray("new b"));
        QCOMPARE(QFileInfo(a).permissions(), permissions);
        QCOMPARE(entries(dir), (QStringList{"a.c", "b.h"}));
        QCOMPARE(records(), QStringList());
    }

    // A replaced file of anybody's with the set-user-ID, set-group-ID and
    // sticky bits: its new content keeps its permissions, but none of those.
    void replacedFileHandsOnNoSetIdBits()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        const QString a = dir.filePath("a.c");
        writeBytes(a, "old a");
        QVERIFY(::chmod(QFile::encodeName(a).constData(), 07775) == 0);
        StagedFileSet files;
        QVERIFY(files.stage(a, "new a") && files.commit());
        QCOMPARE(readBytes(a), QByteArray("new a"));
        QCOMPARE(FileSystemCalls::statusOf(a).permissions, 0775u);
#else
        QSKIP("needs modes");
#endif
    }

    // A set dropped without a commit takes its staged files with it.
    void uncommittedSetLeavesNothing()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("a.c"), "old a");
        {
            StagedFileSet files;
            QVERIFY(files.stage(dir.filePath("a.c"), "new a"));
            QVERIFY(files.stage(dir.filePath("b.h"), "new b"));
            QVERIFY(!files.stage(dir.filePath("no/such/folder/c.c"), "new c"));
        }
        QCOMPARE(entries(dir), QStringList("a.c"));
        QCOMPARE(readBytes(dir.filePath("a.c")), QByteArray("old a"));
    }

    // The last target turns into a folder between staging and commit: the
    // files already put in place are taken back, the old ones restored, and
    // the folder is left alone.
    void failedCommitRestoresEveryFile()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.c"), b = dir.filePath("b.h"), c = dir.filePath("c.c");
        writeBytes(a, "old a");
        StagedFileSet files;
        QVERIFY(files.stage(a, "new a"));
        QVERIFY(files.stage(b, "new b"));
        QVERIFY(files.stage(c, "new c"));
        QVERIFY(QDir(dir.path()).mkdir("c.c"));
        QVERIFY(!files.commit());
        QCOMPARE(files.failedPath(), c);
        QCOMPARE(readBytes(a), QByteArray("old a"));
        QVERIFY(QFileInfo(c).isDir());
        QCOMPARE(entries(dir), (QStringList{"a.c", "c.c"}));
    }

    // A set killed right after each of its changes on disk: every target
    // holds its whole old or whole new content; a copy of the folder as it
    // was left (a folder received from someone) is left exactly as it is by
    // a repair there; the repair in place then leaves the old set or the new
    // one, with nothing of the set beside it.
    void cutOffSetIsSettledOnlyWhereItRan_data()
    {
        QTest::addColumn<bool>("failing");   // the commit fails at its last file
        QTest::addColumn<bool>("linked");    // b.h is a link to a file in another folder
        QTest::newRow("a commit that succeeds") << false << false;
        QTest::newRow("a commit taken back") << true << false;
        QTest::newRow("through a link to another folder") << false << true;
    }
    void cutOffSetIsSettledOnlyWhereItRan()
    {
#ifdef Q_OS_UNIX
        QFETCH(bool, failing);
        QFETCH(bool, linked);
        int kills = 0;
        for (int step = 1;; ++step) {
            QVERIFY2(step < 60, "the set never ended");
            QTemporaryDir root;
            const QString dir = root.filePath("project"), other = root.filePath("other");
            QVERIFY(QDir().mkpath(dir) && QDir().mkpath(other));
            const QString a = dir + "/a.c", b = dir + "/b.h", c = dir + "/c.c";
            writeBytes(a, "old a");
            if (linked) {
                writeBytes(other + "/b.h", "old b");
                QVERIFY(QFile::link(other + "/b.h", b));
            }
            const QStringList oldSet = tree(root.path());

            const bool ended = runKilledAfterStep(step, [&]() {
                StagedFileSet files;
                if (!files.stage(a, "new a") || !files.stage(b, "new b") || !files.stage(c, "new c"))
                    return false;
                if (failing)
                    QDir().mkdir(c);
                return files.commit();
            });
            if (ended)
                break;
            ++kills;
            const QByteArray nowA = readBytes(a), nowB = readBytes(b);
            QVERIFY2(nowA == "old a" || nowA == "new a", qPrintable(QString("step %1: %2").arg(step).arg(QString(nowA))));
            QVERIFY2(nowB == (linked ? "old b" : "<missing>") || nowB == "new b", qPrintable(QString("step %1").arg(step)));
            QCOMPARE(QFileInfo(b).isSymLink(), linked);

            const QString received = root.filePath("received");
            copyTree(dir, received);
            const QStringList copied = tree(received);
            StagedFileSet::recover({received});
            for (const char *name : {"a.c", "b.h", "c.c"})
                StagedFileSet::recoverFile(received + '/' + name);
            QCOMPARE(tree(received), copied);
            QVERIFY(QDir(received).removeRecursively());

            StagedFileSet::recover({dir});
            QCOMPARE(records(), QStringList());
            const QStringList settled = tree(root.path());
            QStringList newSet = {"/other folder", "/project folder", "/project/a.c " + QByteArray("new a").toHex(),
                                  "/project/c.c " + QByteArray("new c").toHex()};
            if (linked)
                newSet << "/other/b.h " + QByteArray("new b").toHex() << "/project/b.h -> " + other + "/b.h";
            else
                newSet << "/project/b.h " + QByteArray("new b").toHex();
            newSet.sort();
            if (failing) {
                QStringList oldWithFolder = oldSet;
                oldWithFolder << "/project/c.c folder";
                oldWithFolder.sort();
                QVERIFY2(settled == oldSet || settled == oldWithFolder,
                         qPrintable(QString("step %1: %2").arg(step).arg(settled.join(", "))));
            } else {
                QVERIFY2(settled == oldSet || settled == newSet,
                         qPrintable(QString("step %1: %2").arg(step).arg(settled.join(", "))));
            }
        }
        QVERIFY(kills >= 8);
#else
        QSKIP("needs a process that can be killed at a chosen moment");
#endif
    }

    // Another user who may write the project folder swaps src/ or inc/ for
    // a link of theirs to a folder of the user's, at every step of a set:
    // before it begins, while it stages, between a check and the change it
    // allows, while it puts files in place, and while it takes them back
    // (main.c turned into a folder the moment its earlier file is kept,
    // which fails the set after its commit line). The user's files of the
    // same names elsewhere stay byte for byte; a set that goes through has
    // put its files in the folders it checked.
    void anotherUserSwappingAFolderChangesNothingElsewhere_data()
    {
        QTest::addColumn<QString>("swapped");
        QTest::addColumn<bool>("failsAfterCommit");
        QTest::newRow("src swapped") << "src" << false;
        QTest::newRow("inc swapped") << "inc" << false;
        QTest::newRow("inc swapped while the set is taken back") << "inc" << true;
        QTest::newRow("src swapped while the set is taken back") << "src" << true;
    }
    void anotherUserSwappingAFolderChangesNothingElsewhere()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, swapped);
        QFETCH(bool, failsAfterCommit);
        if (!OtherUser::isAvailable())
            QSKIP("only root can act as another user");
        const QStringList names{"src/clock.c", "inc/clock.h", "src/main.c", "inc/conf.h"};
        static int step, calls;
        static bool mainIsFolder, swapDone;
        static QByteArray folder, aside, mineFolder, mainFile, mainAside, keptMainPattern;
        int swaps = 0;
        for (step = 1;; ++step) {
            QVERIFY2(step < 80, "the set never ended");
            QTemporaryDir root;
            QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
            const QString project = root.filePath("shared/project"), mine = root.filePath("mine");
            for (const QString &made : {project + "/src", project + "/inc", mine + "/src", mine + "/inc"})
                QVERIFY(QDir().mkpath(made));
            for (const QString &name : names) {
                if (name != "inc/clock.h")
                    writeBytes(project + '/' + name, "old " + name.toUtf8());
                writeBytes(mine + '/' + name, "the user's own " + name.toUtf8());
            }
            for (const QString &open : {root.filePath("shared"), project, project + "/src", project + "/inc"})
                QVERIFY(::chown(QFile::encodeName(open).constData(), OtherUser::Uid, OtherUser::Gid) == 0
                        && ::chmod(QFile::encodeName(open).constData(), 0777) == 0);
            const QStringList mineBefore = tree(mine);
            folder = QFile::encodeName(project + '/' + swapped);
            aside = folder + ".aside";
            mineFolder = QFile::encodeName(mine + '/' + swapped);
            mainFile = QFile::encodeName(project + "/src/main.c");
            mainAside = mainFile + ".gone";
            keptMainPattern = ".main.c.kytoclockconfig-old-";
            calls = 0;
            mainIsFolder = swapDone = false;
            StagedFileSet::setBeforeChangeObserver([] {
                if (++calls == step)
                    swapDone = OtherUser::run([] {
                        return ::rename(folder.constData(), aside.constData()) == 0
                               && ::symlink(mineFolder.constData(), folder.constData()) == 0;
                    }) == 0;
                if (mainIsFolder || keptMainPattern.isEmpty())
                    return;
                // The other user watches for main.c's earlier file, kept
                // just before the commit line.
                const QString src = QFile::decodeName(swapDone && folder.endsWith("src") ? aside : mainFile.left(mainFile.lastIndexOf('/')));
                if (QDir(src).entryList({QString::fromLatin1(keptMainPattern) + '*'}, QDir::Files | QDir::Hidden).isEmpty())
                    return;
                const QByteArray main = swapDone && folder.endsWith("src") ? aside + "/main.c" : mainFile;
                mainIsFolder = OtherUser::run([&main] {
                    return ::rename(main.constData(), (main + ".gone").constData()) == 0 && ::mkdir(main.constData(), 0777) == 0;
                }) == 0;
            });
            if (!failsAfterCommit)
                keptMainPattern.clear();
            bool committed = false;
            {
                StagedFileSet files({project + "/src", project + "/inc"});
                committed = true;
                for (const QString &name : names)
                    committed = committed && files.stage(project + '/' + name, "new " + name.toUtf8());
                committed = committed && files.commit();
            }
            StagedFileSet::setBeforeChangeObserver(nullptr);
            QVERIFY2(tree(mine) == mineBefore, qPrintable(QString("step %1: %2").arg(step).arg(tree(mine).join(", "))));
            QCOMPARE(records(), QStringList());
            if (failsAfterCommit && mainIsFolder)
                QVERIFY(!committed);
            if (committed) {
                // In the folders the set checked, whatever stands at their names now.
                for (const QString &name : names) {
                    const QString checked = name.startsWith(swapped) && swapDone
                                                ? project + '/' + swapped + ".aside" + name.mid(swapped.size()) : project + '/' + name;
                    QCOMPARE(readBytes(checked), "new " + name.toUtf8());
                }
            }
            if (calls < step)
                break;
            swaps += swapDone;
        }
        QVERIFY2(swaps >= 10, qPrintable(QString::number(swaps)));
#else
        QSKIP("needs owners and links");
#endif
    }

    // Files named like records beside the files a set writes, as a received
    // folder or another user may put there: in the formats of earlier
    // releases (even carrying their own identity, which those releases took
    // for proof) or in today's. None is read as a record: a repair, in the
    // folder and for each of its files, changes nothing at all.
    // "@" stands for the folder, "{id:name}" for the identity of that file.
    void recordsBesideTheFilesChangeNothing_data()
    {
        QTest::addColumn<QStringList>("files");   // name=content, or name->link target
        QTest::addColumn<bool>("ownIdentity");   // the record's first line names its own identity
        QTest::addColumn<QByteArray>("record");   // the lines after the first
        const QByteArray earlierHeader = "KytoClockConfig staged file set 1\n";
        const QStringList victim{"other/victim.txt=someone's work\n", "main.c=the user's main\n"};
        QTest::newRow("earlier format, a file elsewhere undone")
            << victim << false << (earlierHeader + "file @/other/victim.txt\ncommit n\nundo 1\n");
        QTest::newRow("earlier format, a file through /proc undone")
            << victim << false << (earlierHeader + "file /proc/self/cwd/victim.txt\ncommit n\nundo 1\n");
        QTest::newRow("earlier format, planted new content over the user's file")
            << (victim + QStringList{".main.c.kytoclockconfig-new-0badc0de=planted\n"}) << false
            << (earlierHeader + "file @/main.c\ncommit n\n");
        QTest::newRow("earlier format, planted earlier content put back")
            << (victim + QStringList{".main.c.kytoclockconfig-old-0badc0de=planted\n"}) << false
            << (earlierHeader + "file @/main.c\ncommit o\nundo 1\n");
        QTest::newRow("earlier format, header only") << victim << false << earlierHeader;
        QTest::newRow("an empty record") << victim << false << QByteArray();
        QTest::newRow("today's format, another file's identity")
            << (victim + QStringList{".main.c.kytoclockconfig-new-0badc0de=planted\n"}) << false
            << QByteArray("KytoClockConfig staged file set 2 {id:main.c}\n"
                          "file @/main.c {id:.main.c.kytoclockconfig-new-0badc0de} -\ncommit o\n");
        QTest::newRow("own identity, a file elsewhere undone")
            << victim << true << QByteArray("file @/other/victim.txt {id:other/victim.txt} -\ncommit n\nundo 1\n");
        QTest::newRow("own identity, a link that now leads elsewhere")
            << (victim + QStringList{"link.c->other/victim.txt"}) << true
            << QByteArray("file @/other/was.c {id:other/victim.txt} @/link.c\ncommit n\nundo 1\n");
        QTest::newRow("own identity, new content where the user's file now stands")
            << (victim + QStringList{".main.c.kytoclockconfig-new-0badc0de=planted\n"}) << true
            << QByteArray("file @/main.c {id:.main.c.kytoclockconfig-new-0badc0de} -\ncommit n\n");
        QTest::newRow("own identity, new content not the one noted")
            << (victim + QStringList{".main.c.kytoclockconfig-new-0badc0de=planted\n",
                                     ".main.c.kytoclockconfig-old-0badc0de=the user's main\n"})
            << true << QByteArray("file @/main.c {id:other/victim.txt} -\ncommit o\n");
        QTest::newRow("own identity, undo over a file that is not the one placed")
            << (victim + QStringList{".main.c.kytoclockconfig-old-0badc0de=planted\n"}) << true
            << QByteArray("file @/main.c {id:other/victim.txt} -\ncommit o\nundo 1\n");
        QTest::newRow("own identity, a new file's undo where the user's file stands")
            << victim << true << QByteArray("file @/main.c {id:other/victim.txt} -\ncommit n\nundo 1\n");
        QTest::newRow("own identity, a path that is not clean")
            << victim << true << QByteArray("file @/../victim.txt {id:main.c} -\ncommit n\nundo 1\n");
        QTest::newRow("today's format, the user's main.c as a new file taken back")
            << victim << false
            << QByteArray("KytoClockConfig staged file set 3\nfile @/main.c - - - - {id:main.c} {sha:main.c}\ncommit n\nundo 1\n");
    }
    void recordsBesideTheFilesChangeNothing()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, ownIdentity);
        QFETCH(QByteArray, record);
        QTemporaryDir root;
        const QString dir = root.filePath("project");
        QVERIFY(QDir().mkpath(dir) && QDir().mkpath(dir + "/other"));
        for (const QString &file : files) {
            if (file.contains("->"))
                QVERIFY(QFile::link(dir + '/' + file.section("->", 1), dir + '/' + file.section("->", 0, 0)));
            else
                writeBytes(dir + '/' + file.section('=', 0, 0), file.section('=', 1).toUtf8());
        }
        const QString recordPath = dir + "/.kytoclockconfig-set-0badc0de";
        writeBytes(recordPath, QByteArray());
        record.replace('@', dir.toUtf8());
        static const QRegularExpression identity(QStringLiteral("\\{id:([^}]*)\\}"));
        for (QRegularExpressionMatch m = identity.match(QString::fromUtf8(record)); m.hasMatch();
             m = identity.match(QString::fromUtf8(record)))
            record.replace(m.captured(0).toUtf8(), FileSystemCalls::statusOf(dir + '/' + m.captured(1)).identity.toText());
        static const QRegularExpression digest(QStringLiteral("\\{sha:([^}]*)\\}"));
        for (QRegularExpressionMatch m = digest.match(QString::fromUtf8(record)); m.hasMatch();
             m = digest.match(QString::fromUtf8(record)))
            record.replace(m.captured(0).toUtf8(), FileSystemCalls::digestOf(readBytes(dir + '/' + m.captured(1))));
        writeBytes(recordPath, (ownIdentity ? earlierFirstLineOf(recordPath) : QByteArray()) + record);
        const QStringList before = tree(root.path());

        StagedFileSet::recover({dir});
        for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
            StagedFileSet::recoverFile(dir + '/' + name);
        StagedFileSet::recoverFile(dir + "/other/victim.txt");
        QCOMPARE(tree(root.path()), before);
    }

    // A record in the user's notes, once as a cut-off set leaves it (its
    // undo is completed: the new file goes), then with something about the
    // record itself that no set leaves: another name for it, a FIFO or a
    // link in its place, another owner. None of them is followed, and none
    // makes the repair wait.
    void onlyARecordOfTheUsersOwnIsFollowed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("the record as it was left") << "plain";
        QTest::newRow("a second name (hard link) of the record") << "hard link";
        QTest::newRow("a FIFO of a record's name") << "fifo";
        QTest::newRow("a link to a record elsewhere") << "symbolic link";
        QTest::newRow("a record of another user's") << "other owner";
    }
    void onlyARecordOfTheUsersOwnIsFollowed()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, kind);
        QTemporaryDir root;
        const QString dir = root.filePath("project"), elsewhere = root.filePath("elsewhere");
        QVERIFY(QDir().mkpath(dir) && QDir().mkpath(elsewhere));
        const QString a = dir + "/a.c", recordPath = UserNotesFolder::path() + "/set-0badc0de";
        writeBytes(a, "new a\n");
        // A set cut off while it took back a.c, which it had put in place.
        const QString madeAt = kind == "symbolic link" ? elsewhere + "/set-0badc0de" : recordPath;
        writeBytes(madeAt, "KytoClockConfig staged file set 4\n" + newFileLine(a) + "\ncommit n\nundo 1\n");
        if (kind == "hard link") {
            QVERIFY(::link(QFile::encodeName(recordPath).constData(), QFile::encodeName(elsewhere + "/notes").constData()) == 0);
        } else if (kind == "fifo") {
            QVERIFY(QFile::remove(recordPath));
            QVERIFY(::mkfifo(QFile::encodeName(recordPath).constData(), 0600) == 0);
        } else if (kind == "symbolic link") {
            QVERIFY(QFile::link(madeAt, recordPath));
        } else if (kind == "other owner") {
            if (::geteuid() != 0 || ::chown(QFile::encodeName(recordPath).constData(), 65534, 65534) != 0)
                QSKIP("only root can give a file to another user");
        }
        const QStringList before = tree(root.path());
        const QStringList notesBefore = notes();

        QElapsedTimer clock;
        clock.start();
        StagedFileSet::recover({dir});
        StagedFileSet::recoverFile(a);
        QVERIFY(clock.elapsed() < 1000);
        if (kind == "plain") {
            QCOMPARE(tree(root.path()), (QStringList{"/elsewhere folder", "/project folder"}));
            QCOMPARE(records(), QStringList());
        } else {
            QCOMPARE(tree(root.path()), before);
            QCOMPARE(notes(), notesBefore);
        }
#else
        QSKIP("needs links, FIFOs and owners");
#endif
    }

    // A set cut off at any step, left while the same folders are written
    // whole under another path (a linked workspace folder, or the project
    // moved away and back), and then met by a repair under its own path: the
    // newer generation stays whole, neither completed over nor taken back.
    void staleSetLeavesTheNewerGenerationWhole_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("the same folders reached through a link") << false;
        QTest::newRow("the project moved away and back") << true;
    }
    void staleSetLeavesTheNewerGenerationWhole()
    {
#ifdef Q_OS_UNIX
        QFETCH(bool, moved);
        const QStringList names{"src/main.c", "src/clock.c", "inc/clock.h", "inc/conf.h"};
        auto generate = [&names](const QString &project, const QByteArray &generation) {
            StagedFileSet::recover({project + "/src", project + "/inc"});
            StagedFileSet files({project + "/src", project + "/inc"});
            for (const QString &name : names) {
                if (!files.stage(project + '/' + name, generation + ' ' + name.toUtf8()))
                    return false;
            }
            return files.commit();
        };
        int kills = 0;
        for (int step = 1;; ++step) {
            QVERIFY2(step < 80, "the set never ended");
            QVERIFY(!useTestNotesFolder().isEmpty());
            QTemporaryDir root;
            const QString project = root.filePath("project"), linked = root.filePath("workspace");
            QVERIFY(QDir().mkpath(project + "/src") && QDir().mkpath(project + "/inc"));
            for (const QString &name : names)
                writeBytes(project + '/' + name, "first " + name.toUtf8());
            const QString earlierPath = moved ? project : linked + "/project";
            if (!moved)
                QVERIFY(QFile::link(root.path(), linked));

            if (runKilledAfterStep(step, [&]() { return generate(earlierPath, "second"); }))
                break;
            ++kills;
            if (moved) {
                QVERIFY(QDir().rename(project, root.filePath("away")));
                QVERIFY(generate(root.filePath("away"), "third"));
                QVERIFY(QDir().rename(root.filePath("away"), project));
            } else {
                QVERIFY(generate(project, "third"));
            }
            StagedFileSet::recover({earlierPath + "/src", earlierPath + "/inc"});   // a cancelled Generate

            QStringList expected{"/project folder", "/project/inc folder", "/project/src folder"};
            for (const QString &name : names)
                expected << "/project/" + name + ' ' + QString::fromLatin1(("third " + name.toUtf8()).toHex());
            if (!moved)
                expected << "/workspace -> " + root.path();
            expected.sort();
            QStringList settled = tree(root.path());
            // Moved away, the set's folders were gone: its record was dropped,
            // and what it left beside the files is no longer known for its own.
            if (moved)
                settled = settled.filter(QRegularExpression(QStringLiteral("^(?!.*kytoclockconfig-(new|old)-)")));
            QVERIFY2(settled == expected, qPrintable(QString("step %1: %2").arg(step).arg(settled.join(", "))));
            QCOMPARE(records(), QStringList());
        }
        QVERIFY(kills >= 10);
#else
        QSKIP("needs a process that can be killed at a chosen moment");
#endif
    }

    // A notes folder that anybody else could have written to, or that is
    // not there to hold notes: sets still put their whole files in place,
    // keep no record in it, and follow none found there (one that would
    // take back the user's file, were it the program's own).
    void notesFolderThatFailsTheCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("a link to a folder of the user's") << "link";
        QTest::newRow("another user's") << "other owner";
        QTest::newRow("writable by others") << "writable";
        QTest::newRow("in a folder writable by others") << "open parent";
    }
    void notesFolderThatFailsTheCheck()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, kind);
        const QString folder = UserNotesFolder::path();
        const QString parent = QFileInfo(folder).path();
        QTemporaryDir dir, elsewhere;
        const QString a = dir.filePath("a.c"), b = dir.filePath("b.h"), mine = dir.filePath("mine.c");
        writeBytes(a, "old a");
        writeBytes(mine, "the user's own\n");
        const QByteArray planted = "KytoClockConfig staged file set 4\n" + newFileLine(mine) + "\ncommit n\nundo 1\n";
        const QString notesAt = kind == "link" ? elsewhere.path() : folder;
        if (kind == "missing") {
            QVERIFY(QDir(folder).removeRecursively());
        } else {
            // A read-only folder of the user's alone still holds the user's
            // own notes: nothing is planted there.
            if (kind != "read-only")
                writeBytes(notesAt + "/set-0badc0de", planted);
            if (kind == "link") {
                QVERIFY(QFile::setPermissions(notesAt, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
                QVERIFY(QDir(folder).removeRecursively());
                QVERIFY(QFile::link(notesAt, folder));
            } else if (kind == "read-only") {
                QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
            } else if (kind == "other owner") {
                if (::geteuid() != 0 || ::chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0)
                    QSKIP("only root can give a folder to another user");
            } else if (kind == "writable") {
                QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
            } else if (kind == "open parent") {
                QVERIFY(::chmod(QFile::encodeName(parent).constData(), 0777) == 0);
            }
        }
        const QStringList notesBefore =
            QDir(notesAt).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

        StagedFileSet::recover({dir.path()});
        StagedFileSet::recoverFile(mine);
        bool committed = false;
        {
            StagedFileSet files;
            committed = files.stage(a, "new a") && files.stage(b, "new b") && files.commit();
        }
        const QStringList notesAfter =
            QDir(notesAt).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        ::chmod(QFile::encodeName(parent).constData(), 0755);
        if (kind == "link") {
            QFile::remove(folder);
        } else {
            QVERIFY(::chown(QFile::encodeName(folder).constData(), ::geteuid(), ::getegid()) == 0);
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        }

        QVERIFY(committed);
        QCOMPARE(readBytes(a), QByteArray("new a"));
        QCOMPARE(readBytes(b), QByteArray("new b"));
        QCOMPARE(entries(dir), (QStringList{"a.c", "b.h", "mine.c"}));
        QCOMPARE(readBytes(mine), QByteArray("the user's own\n"));
        if (kind == "missing") {
            QFileInfo made(folder);
            QVERIFY(made.isDir());
            QCOMPARE(made.permissions() & 0x0077, QFile::Permissions());   // nobody but the user
            QCOMPARE(notesAfter.filter(QRegularExpression(QStringLiteral("^set-"))), QStringList());
        } else if (kind != "read-only" || ::geteuid() != 0) {
            QCOMPARE(notesAfter, notesBefore);
        }
#else
        QSKIP("needs owners and modes");
#endif
    }

    // A notes disk with room for a record's first lines only: the set
    // drops its record and goes through all the same, leaving nothing of
    // its own behind.
    void setWithoutRoomForItsRecordGoesThrough()
    {
#ifdef Q_OS_LINUX
        const QByteArray notesFolder = QFile::encodeName(UserNotesFolder::path());
        if (::mount("tmpfs", notesFolder.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            QSKIP("the system mounts no tmpfs here");
        struct Unmount {
            QByteArray at;
            ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
        } unmount{notesFolder};
        // Full but for one page.
        QFile filler(QFile::decodeName(notesFolder) + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
        filler.close();
        QVERIFY(filler.resize(QFileInfo(filler).size() / 4096 * 4096 - 4096));
        QVERIFY(!UserNotesFolder::path().isEmpty());

        QTemporaryDir dir;
        QString project = dir.path();
        while (project.size() < 3000)
            project += '/' + QString(200, QLatin1Char('p'));
        QVERIFY(QDir().mkpath(project));
        const QStringList targets{project + "/a.c", project + "/b.h", project + "/c.c", project + "/d.h"};
        bool committed = true;
        {
            StagedFileSet set({project});
            for (const QString &target : targets)
                committed = committed && set.stage(target, "new " + target.right(3).toUtf8());
            committed = committed && set.commit();
        }
        QVERIFY(committed);
        for (const QString &target : targets)
            QCOMPARE(readBytes(target), "new " + target.right(3).toUtf8());
        QCOMPARE(QDir(project).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.c", "b.h", "c.c", "d.h"}));
        QCOMPARE(records(), QStringList());
#else
        QSKIP("needs a disk of the test's own");
#endif
    }

    // A set whose record is large (long paths of non-ASCII names, reached
    // through links: some 90 KB) killed at every step: the next repair
    // reads the whole record and leaves one generation, with nothing of
    // the set behind.
    void cutOffSetWithALargeRecordIsSettled()
    {
#ifdef Q_OS_UNIX
        int kills = 0;
        qint64 largest = 0;
        for (int step = 1;; ++step) {
            QVERIFY2(step < 60, "the set never ended");
            QTemporaryDir root;
            QString deep = root.path();
            for (int level = 0; level < 13; ++level)
                deep += '/' + QString(80, QChar(0x65f6 + level));
            const QString project = deep + "/project", files = deep + "/files";
            QVERIFY(QDir().mkpath(project) && QDir().mkpath(files));
            QStringList targets;
            for (const char *name : {"a.c", "b.h", "c.c", "d.h"}) {
                writeBytes(files + '/' + name, "old");
                QVERIFY(QFile::link(files + '/' + name, project + '/' + name));
                targets << project + '/' + name;
            }
            const bool ended = runKilledAfterStep(step, [&]() {
                StagedFileSet set({project});
                for (const QString &target : targets) {
                    if (!set.stage(target, "new"))
                        return false;
                }
                return set.commit();
            });
            if (ended)
                break;
            ++kills;
            const QStringList left = records();
            QVERIFY(left.size() <= 1);
            if (!left.isEmpty())
                largest = qMax(largest, QFileInfo(UserNotesFolder::path() + '/' + left.first()).size());
            StagedFileSet::recover({project});
            QCOMPARE(records(), QStringList());
            const QByteArray first = readBytes(targets.first());
            for (const QString &target : targets) {
                QVERIFY2(readBytes(target) == first, qPrintable(QString("step %1").arg(step)));
                QVERIFY(QFileInfo(target).isSymLink());
            }
            QCOMPARE(QDir(files).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.c", "b.h", "c.c", "d.h"}));
        }
        QVERIFY(kills >= 10);
        QVERIFY2(largest > (64 << 10), qPrintable(QString::number(largest)));
#else
        QSKIP("needs a process that can be killed at a chosen moment");
#endif
    }

    // Records of a megabyte by the hundred, beside a design (as a received
    // folder may hold) and in the user's notes: a repair reads little of
    // each, and stays fast.
    void manyLargeRecordsStayCheap()
    {
        QTemporaryDir dir;
        const QString design = dir.filePath("board.ZKCF");
        writeBytes(design, "<Configuration/>\n");
        QByteArray lines = "KytoClockConfig staged file set 1\n";
        while (lines.size() < (1 << 20) - 200)
            lines += "file " + dir.filePath("other.c").toUtf8() + '\n';
        const int count = 64;
        for (int i = 0; i < count; ++i) {
            writeBytes(dir.filePath(QString(".kytoclockconfig-set-%1").arg(i, 8, 16, QLatin1Char('0'))),
                       i % 2 ? lines : "KytoClockConfig staged file set 2 1\n" + lines.mid(34));
            writeBytes(UserNotesFolder::path() + QString("/set-%1").arg(i, 8, 16, QLatin1Char('0')),
                       "KytoClockConfig staged file set 3\n" + lines.mid(34));
        }
        QElapsedTimer clock;
        clock.start();
        StagedFileSet::recoverFile(design);
        StagedFileSet::recover({dir.path()});
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(entries(dir).size(), count + 1);
        QCOMPARE(records().size(), count);
    }

    // A link in a folder that takes no file: the set still replaces the
    // file it leads to, with its work files beside that file, and leaves
    // nothing behind.
    void linkInAReadOnlyFolder()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkdir("links") && root.mkdir("files"));
        const QString file = dir.filePath("files/design.ZKCF"), link = dir.filePath("links/design.ZKCF");
        writeBytes(file, "old");
        QVERIFY(QFile::link(file, link));
        bool staged = false, committed = false;
        QStringList aside;
        {
            ReadOnlyFolder readOnly(dir.filePath("links"));
            if (!readOnly.isReadOnly())
                QSKIP("no folder can be made read-only here");
            StagedFileSet files;
            staged = files.stage(link, "new");
            aside = QDir(dir.filePath("files")).entryList(QDir::Files | QDir::Hidden);
            StagedFileSet::recoverFile(link);   // a set at work is left to it
            committed = files.commit();
        }
        QVERIFY(staged && committed);
        QCOMPARE(aside.size(), 2);
        QCOMPARE(readBytes(link), QByteArray("new"));
        QCOMPARE(QDir(dir.filePath("files")).entryList(QDir::Files | QDir::Hidden), QStringList("design.ZKCF"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A set still at work (another instance of the program, say) is not
    // taken for one that was cut off.
    void recoverLeavesARunningSetAlone()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("a.c"), "old a");
        StagedFileSet files;
        QVERIFY(files.stage(dir.filePath("a.c"), "new a"));
        const QStringList staged = entries(dir);
        QCOMPARE(staged.size(), 2);
        QCOMPARE(records().size(), 1);
        StagedFileSet::recover({dir.path()});
        StagedFileSet::recoverFile(dir.filePath("a.c"));
        QCOMPARE(entries(dir), staged);
        QVERIFY(files.commit());
        QCOMPARE(readBytes(dir.filePath("a.c")), QByteArray("new a"));
        QCOMPARE(entries(dir), QStringList("a.c"));
        QCOMPARE(records(), QStringList());
    }

    // Two sets into one folder at once (two instances of the program): the
    // second waits, with the window told so, until the first is done and
    // then puts its whole set in place; one that the first keeps waiting
    // too long fails and leaves the first one's set whole.
    void secondSetIntoAFolderWaitsForTheFirst_data()
    {
        QTest::addColumn<int>("firstRunsMs");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<bool>("secondGetsIn");
        // Wide margins: a commit's writes reach the disk first, which a busy
        // machine can make slow.
        QTest::newRow("the first ends soon") << 300 << 3000 << true;
        QTest::newRow("the first runs past the wait") << 1500 << 500 << false;
    }
    void secondSetIntoAFolderWaitsForTheFirst()
    {
        QFETCH(int, firstRunsMs);
        QFETCH(int, waitMs);
        QFETCH(bool, secondGetsIn);
        OutputFolderLock::setDefaultWaitMs(waitMs);
        static QStringList told;
        told.clear();
        OutputFolderLock::setWaitObserver([](bool waiting) { told << (waiting ? "waiting" : "done"); });
        QTemporaryDir dir;
        const QString a = dir.filePath("a.c"), b = dir.filePath("b.h");
        writeBytes(a, "old a");
        StagedFileSet first;
        QVERIFY(first.stage(a, "first a") && first.stage(b, "first b"));
        bool firstCommitted = false;
        std::thread firstInstance([&]() {
            std::this_thread::sleep_for(std::chrono::milliseconds(firstRunsMs));
            firstCommitted = first.commit();
        });
        QElapsedTimer clock;
        clock.start();
        bool secondCommitted = false;
        QString secondFailed;
        {
            StagedFileSet second;
            secondCommitted = second.stage(a, "second a") && second.stage(b, "second b") && second.commit();
            secondFailed = second.failedPath();
        }
        const qint64 secondTookMs = clock.elapsed();
        firstInstance.join();
        QVERIFY(firstCommitted);
        QCOMPARE(secondCommitted, secondGetsIn);
        QCOMPARE(secondFailed, secondGetsIn ? QString() : a);
        QVERIFY(secondTookMs >= (secondGetsIn ? firstRunsMs : waitMs) - 50);
        const QByteArray winner = secondGetsIn ? "second" : "first";
        QCOMPARE(readBytes(a), winner + " a");
        QCOMPARE(readBytes(b), winner + " b");
        QCOMPARE(entries(dir), (QStringList{"a.c", "b.h"}));
        QCOMPARE(told, (QStringList{"waiting", "done"}));
    }
};

QTEST_GUILESS_MAIN(TestStagedFileSet)
#include "tst_model_stagedfileset.moc"
