// Save, Open and Generate through the container, as far as the files around
// them go: the user's own hidden files stay as they are, a Save killed at
// any moment leaves the design whole under its name, and a Generate that
// writes nothing leaves no folder of its own behind.
#include "SeriesPages.h"

#include "CustomComboBox1.h"
#include "FileSystemCalls.h"
#include "series/common/DesignFile.h"
#include "KytoMCUPLL.h"
#include "KytoPLLConfig.h"
#include "OutputFolderLock.h"
#include "StagedFileSet.h"
#include "support/KillAtStep.h"
#include "support/OtherUser.h"
#include "support/TestNotesFolder.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using SeriesPages::boxTexts;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool save(KytoPLLConfig &config, const QString &path)
{
    UserDialogs::reset();
    UserDialogs::answerNextFileDialog(path);
    config.saveConfigFile();
    return boxTexts() == QStringList(QStringLiteral("Information: Save file succeed!"));
}

// Every entry under root, folders marked, with the bytes of each file and
// where each link leads.
QStringList tree(const QString &root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString line = info.filePath().mid(root.size());
        if (info.isSymLink())
            line += QStringLiteral(" -> ") + info.symLinkTarget().mid(root.size());
        if (info.isDir())
            line += QStringLiteral(" folder");
        else if (info.isFile())
            line += QLatin1Char(' ') + QString::fromLatin1(readAll(info.filePath()).toHex());
        else
            line += QStringLiteral(" special");   // a FIFO is never opened
        lines << line;
    }
    lines.sort();
    return lines;
}

// The records of sets the user's notes hold.
QStringList records()
{
    return QDir(UserNotesFolder::path()).entryList({QStringLiteral("set-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// A Generate into project through the page, as the user runs it: the
// folder chosen, the replace question (where one comes) answered for every
// file with the button given, the closing box with OK.
bool generate(KytoPLLConfig &config, const QString &project, QMessageBox::StandardButton answer = QMessageBox::NoButton)
{
    UserDialogs::reset();
    UserDialogs::answerNextFileDialog(project);
    if (answer != QMessageBox::NoButton)
        UserDialogs::answerNextBox(answer, UserDialogs::CheckIt);
    if (answer != QMessageBox::Cancel)
        UserDialogs::answerNextBoxWithText(QStringLiteral("OK"));
    return config.generateCode(1);
}

// Runs "open" or "save" of the design, or "generate" into project with Yes
// to replacing its files or "cancelled generate" with Cancel, as the user
// does, and checks that it ends as usual: the design opens, is saved
// unchanged, or the files are generated, or not.
void act(KytoPLLConfig &config, const QString &action, const QString &design, const QString &project)
{
    UserDialogs::reset();
    if (action == QLatin1String("open")) {
        QString name;
        config.openConfigFile(design, name);
        QCOMPARE(name, QStringLiteral("KytoR620"));
        QCOMPARE(boxTexts(), QStringList());
    } else if (action == QLatin1String("save")) {
        const QByteArray before = readAll(design);
        QVERIFY2(save(config, design), qPrintable(boxTexts().join('|')));
        QCOMPARE(readAll(design), before);
    } else {
        const bool cancelled = action.startsWith(QLatin1String("cancelled"));
        QCOMPARE(generate(config, project, cancelled ? QMessageBox::Cancel : QMessageBox::Yes), !cancelled);
        QCOMPARE(boxTexts().first(), QStringLiteral("warning: "));
        QVERIFY2(boxTexts().last().startsWith(cancelled ? "Error: Generate code failed!" : "Information: Generate code finished!"),
                 qPrintable(boxTexts().join('|')));
    }
}

// The lines of tree() of the four files a Generate into "project" writes.
bool isGenerated(const QString &line)
{
    static const QRegularExpression generated(
        QStringLiteral("^/project/(src/main\\.c|src/\\w+_clock\\.c|inc/\\w+_clock\\.h|inc/\\w+_conf\\.h) "));
    return generated.match(line).hasMatch();
}

// The lines of tree() that an action must leave as they were: all but
// those of the files a Generate that went through writes.
QStringList untouchedBy(const QString &action, QStringList lines)
{
    if (action == QLatin1String("generate"))
        lines.erase(std::remove_if(lines.begin(), lines.end(), isGenerated), lines.end());
    return lines;
}

// Does the action and checks that it left everything under root as it was,
// but for the files a Generate writes, and kept no record.
void actTouchingNothingElse(KytoPLLConfig &config, const QString &action, const QString &design,
                            const QString &project, const QString &root)
{
    const QStringList before = tree(root);
    act(config, action, design, project);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(untouchedBy(action, tree(root)), untouchedBy(action, before));
    QCOMPARE(records(), QStringList());
}

QByteArray identityOf(const QString &path)
{
    return FileSystemCalls::statusOf(path).identity.toText();
}

QByteArray digestOf(const QString &path)
{
    return FileSystemCalls::digestOf(readAll(path));
}

#ifdef Q_OS_UNIX
bool setOwner(const QString &path, uid_t uid, gid_t gid)
{
    return ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
#endif

#ifdef Q_OS_LINUX
// A small file system that keeps no birth time of its files, mounted on
// mountPoint for as long as this object lives: ramfs, or where that is
// refused an ext2 image whose inodes are too small to hold one.
class DiskWithoutBirthTimes
{
public:
    DiskWithoutBirthTimes(const QString &mountPoint, const QString &image)
        : mountPoint(QFile::encodeName(mountPoint))
    {
        if (::mount("ramfs", this->mountPoint.constData(), "ramfs", 0, "mode=0755") == 0) {
            mounted = true;
            return;
        }
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 << 20))
            return;
        file.close();
        mounted = QProcess::execute(QStringLiteral("mkfs.ext2"), {"-q", "-F", "-I", "128", image}) == 0
                  && QProcess::execute(QStringLiteral("mount"), {"-o", "loop", image, mountPoint}) == 0;
    }
    ~DiskWithoutBirthTimes()
    {
        if (mounted)
            ::umount2(mountPoint.constData(), MNT_DETACH);
    }
    DiskWithoutBirthTimes(const DiskWithoutBirthTimes &) = delete;
    DiskWithoutBirthTimes &operator=(const DiskWithoutBirthTimes &) = delete;

    bool isMounted() const { return mounted; }

private:
    QByteArray mountPoint;
    bool mounted = false;
};
#endif

// The child process of the kill test: writes the design of `from` to
// `path` as Save does, and ends itself, as a kill would, right after its
// step-th change on disk.
const char KilledSaveArgument[] = "--save-killed-after-step";

int saveKilledAfterStep(int argc, char *argv[])
{
    // The test's own notes, where the test's next Save looks for the
    // record of this one: the same application name, the same test mode.
    QCoreApplication app(argc, argv);
    if (useTestNotesFolder(false).isEmpty())
        return 3;
    QFile from(QFile::decodeName(argv[2]));
    if (!from.open(QIODevice::ReadOnly))
        return 2;
    QXmlStreamReader reader(&from);
    QString series;
    DesignFile::Values values;
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        const QString key = reader.name().toString();
        const QString text = reader.readElementText();
        if (key == QLatin1String("MCU"))
            series = text;
        else
            values.append({key, text});
    }
#ifdef Q_OS_UNIX
    killAfterStep(QByteArray(argv[4]).toInt());
#endif
    return DesignFile::write(QFile::decodeName(argv[3]), series, values) ? 0 : 1;
}

} // namespace

class TestSaveGenerateFiles : public QObject
{
    Q_OBJECT

    int r620 = 0;

private slots:
    void initTestCase()
    {
        SeriesPages::silenceOffscreenSizeHints();
        r620 = SeriesPages::indexOfClass(QStringLiteral("KytoR620PLL"));
        QVERIFY(r620 > 0);
    }

    void init()
    {
        QVERIFY(!useTestNotesFolder().isEmpty());
        UserDialogs::reset();
        UserDialogs::setTestMode(true);
    }

    void cleanup()
    {
        QCOMPARE(UserDialogs::pendingAnswers(), 0);
        UserDialogs::reset();
        UserDialogs::setTestMode(false);
    }

    // Hidden files of the user's beside a design, some named much like the
    // files an interrupted Save of it or of another design would leave:
    // Open and Save of the design leave every one of them byte for byte.
    void usersHiddenFilesStayThroughOpenAndSave_data()
    {
        QTest::addColumn<QStringList>("userFiles");   // name=content
        QTest::newRow("a dated backup of the design")
            << QStringList{".design.ZKCF.old-20241211=<Configuration/>\n"};
        QTest::newRow("another design with a backup, and a draft")
            << QStringList{"foo.ZKCF=foo now\n", ".foo.ZKCF.old-20241211=foo then\n", ".bar.ZKCF.new-20241211=bar draft\n"};
        QTest::newRow("an earlier naming of work files")
            << QStringList{".design.ZKCF.new-0badc0de=new", ".design.ZKCF.old-0badc0de=old", ".design.ZKCF.none-0badc0de="};
        QTest::newRow("notes named like a set's record, and like its work files")
            << QStringList{".kytoclockconfig-set-0badc0de=my notes\n", ".design.ZKCF.kytoclockconfig-old-0badc0de=mine"};
    }
    void usersHiddenFilesStayThroughOpenAndSave()
    {
        QFETCH(QStringList, userFiles);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("design.ZKCF"));
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, path), qPrintable(boxTexts().join('|')));
        const QByteArray design = readAll(path);
        for (const QString &file : userFiles)
            QVERIFY(writeAll(dir.filePath(file.section('=', 0, 0)), file.section('=', 1).toUtf8()));
        const QStringList before = tree(dir.path());

        UserDialogs::reset();
        QString name;
        config.openConfigFile(path, name);
        QCOMPARE(name, QStringLiteral("KytoR620"));
        QCOMPARE(boxTexts(), QStringList());
        QCOMPARE(tree(dir.path()), before);

        QVERIFY2(save(config, path), qPrintable(boxTexts().join('|')));
        QCOMPARE(readAll(path), design);
        QCOMPARE(tree(dir.path()), before);
    }

    // Files planted in a folder received from someone else, named like the
    // records and work files of a set that was cut off: records in an early
    // release's format that name files elsewhere or the design itself, work
    // files beside the user's own files, a record that is another name of a
    // file of the user's, FIFOs of a record's name. Open, Save and Generate
    // (done or cancelled at its question) neither wait on them nor change
    // any of them, nor any file they name; the design opens, and Generate
    // writes its four files as usual. "@" stands for the folder the project
    // lies in.
    void plantedFilesChangeNothing_data()
    {
        QTest::addColumn<QStringList>("planted");   // path=content, path=|fifo, path=>hard link to path
        QTest::addColumn<QString>("action");
        const QString header = QStringLiteral("KytoClockConfig staged file set 1\n");
        const QString record = QStringLiteral(".kytoclockconfig-set-0badc0de=");
        const QList<QPair<const char *, QStringList>> fixtures{
            {"a record in src naming a file elsewhere, undone",
             {"project/src/" + record + header + "file @/elsewhere/notes.txt\ncommit n\nundo 1\n",
              "project/inc/" + record + header + "file /proc/self/cwd/notes.txt\ncommit n\nundo 1\n"}},
            {"a record beside the design naming it and a file elsewhere",
             {"project/" + record + header + "file @/project/board.ZKCF\nfile @/elsewhere/notes.txt\ncommit nn\nundo 01\n"}},
            {"a record naming the design alone, undone",
             {"project/" + record + header + "file @/project/board.ZKCF\ncommit n\nundo 1\n"}},
            {"new content planted beside the user's main.c",
             {"project/src/.main.c.kytoclockconfig-new-0badc0de=planted main\n",
              "project/src/" + record + header + "file @/project/src/main.c\ncommit n\n"}},
            {"earlier content planted beside a file the program never writes",
             {"project/src/.user.c.kytoclockconfig-old-0badc0de=planted user\n",
              "project/src/" + record + header + "file @/project/src/user.c\ncommit o\nundo 1\n"}},
            {"a record that is another name of the user's notes",
             {"elsewhere/notes.txt=" + header + "file @/project/src/main.c\ncommit n\nundo 1\ncommit",
              "project/src/.kytoclockconfig-set-0badc0de=>elsewhere/notes.txt",
              "project/.kytoclockconfig-set-0badc0de=>elsewhere/notes.txt"}},
            {"FIFOs of a record's name",
             {"project/" + record + "|fifo", "project/src/" + record + "|fifo", "project/inc/" + record + "|fifo"}},
        };
        for (const auto &fixture : fixtures) {
            for (const QString action : {"open", "save", "generate", "cancelled generate"})
                QTest::newRow(qPrintable(QString::fromLatin1(fixture.first) + ", " + action)) << fixture.second << action;
        }
    }
    void plantedFilesChangeNothing()
    {
#ifdef Q_OS_UNIX
        QFETCH(QStringList, planted);
        QFETCH(QString, action);
        QTemporaryDir root;
        const QString project = root.filePath(QStringLiteral("project"));
        QVERIFY(QDir().mkpath(project + QStringLiteral("/src")) && QDir().mkpath(project + QStringLiteral("/inc"))
                && QDir().mkpath(root.filePath(QStringLiteral("elsewhere"))));
        const QString design = project + QStringLiteral("/board.ZKCF");
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, design), qPrintable(boxTexts().join('|')));
        QVERIFY(writeAll(project + QStringLiteral("/src/main.c"), "int main(void) { return 1; }\n"));
        QVERIFY(writeAll(project + QStringLiteral("/src/user.c"), "void user(void) {}\n"));
        QVERIFY(writeAll(root.filePath(QStringLiteral("elsewhere/notes.txt")), "my notes\n"));
        QVERIFY(writeAll(QDir::current().filePath(QStringLiteral("notes.txt")), "notes in the working folder\n"));
        for (const QString &file : planted) {
            const QString path = root.filePath(file.section('=', 0, 0));
            const QString content = file.section('=', 1);
            if (content == QLatin1String("|fifo")) {
                QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
            } else if (content.startsWith('>')) {
                QFile::remove(path);
                QVERIFY(::link(QFile::encodeName(root.filePath(content.mid(1))).constData(), QFile::encodeName(path).constData()) == 0);
            } else {
                QVERIFY(writeAll(path, QString(content).replace('@', root.path()).toUtf8()));
            }
        }
        const QStringList before = tree(root.path());
        const QByteArray cwdNotes = readAll(QDir::current().filePath(QStringLiteral("notes.txt")));

        QElapsedTimer clock;
        clock.start();
        act(config, action, design, project);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        // Apart from the four files a Generate writes, the folders are as
        // they were, byte for byte.
        const QStringList after = tree(root.path());
        if (action == QLatin1String("generate")) {
            QStringList written;
            std::copy_if(after.begin(), after.end(), std::back_inserter(written), isGenerated);
            QCOMPARE(written.size(), 4);
            QVERIFY(!written.join(' ').contains(QString::fromLatin1(QByteArray("planted").toHex())));
        }
        QCOMPARE(untouchedBy(action, after), untouchedBy(action, before));
        QCOMPARE(readAll(QDir::current().filePath(QStringLiteral("notes.txt"))), cwdNotes);
        QFile::remove(QDir::current().filePath(QStringLiteral("notes.txt")));

        // The design still opens.
        UserDialogs::reset();
        QString name;
        config.openConfigFile(design, name);
        QCOMPARE(name, QStringLiteral("KytoR620"));
#else
        QSKIP("needs FIFOs and hard links");
#endif
    }

    // Three ways a file of the user's comes to be writable by another user,
    // who then makes it a record in src naming a file of the user's
    // elsewhere, to be taken back through a link planted beside it: a
    // project shared with that user's group; the other user's own project,
    // whose main.c, writable by all, the user's Generate replaced keeping
    // its mode; a shared folder where the other user hard-linked the user's
    // main.c, so that once the user's next Generate replaced it that link
    // is its only name. And a record beside a design that is a link into a
    // folder of the user's, naming the design. The record is the user's own
    // file with a single name, in an early release's format carrying its
    // own identity or in today's. Open, Save and Generate, done or
    // cancelled, leave every file byte for byte, but for the four a
    // Generate writes.
    void anotherUsersForgedRecordChangesNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("todaysFormat");   // named "set-…", else ".kytoclockconfig-set-…" in the earlier format
        QTest::addColumn<QString>("action");
        for (const QString way : {"group-shared project", "the other user's project", "sticky shared folder", "design a link"}) {
            for (const bool todaysFormat : {false, true}) {
                for (const QString action : {"open", "save", "generate", "cancelled generate"})
                    QTest::newRow(qPrintable(way + (todaysFormat ? ", today's format, " : ", earlier format, ") + action))
                        << way << todaysFormat << action;
            }
        }
    }
    void anotherUsersForgedRecordChangesNothing()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, way);
        QFETCH(bool, todaysFormat);
        QFETCH(QString, action);
        if (!OtherUser::isAvailable())
            QSKIP("only root can act as another user");
        QTemporaryDir root;
        QVERIFY(setMode(root.path(), 0755));
        const QString project = root.filePath(QStringLiteral("project"));
        const QString src = project + QStringLiteral("/src"), inc = project + QStringLiteral("/inc");
        const QString mine = root.filePath(QStringLiteral("mine"));
        QVERIFY(QDir().mkpath(src) && QDir().mkpath(inc) && QDir().mkpath(root.filePath(QStringLiteral("elsewhere")))
                && QDir().mkpath(mine));
        const bool designLink = way == QLatin1String("design a link");
        const QString design = project + QStringLiteral("/board.ZKCF");
        const QString victim = designLink ? mine + QStringLiteral("/board.ZKCF") : root.filePath(QStringLiteral("elsewhere/victim.txt"));
        const QString link = designLink ? design : src + QStringLiteral("/victim.c");
        const QString recordPath = (designLink ? project : src)
                                   + (todaysFormat ? QStringLiteral("/set-0badc0de") : QStringLiteral("/.kytoclockconfig-set-0badc0de"));
        if (designLink)
            QVERIFY(QFile::link(victim, design));
        else
            QVERIFY(writeAll(victim, "the user's own notes\n"));
        auto shareWithGroup = [](const QString &path, mode_t mode) { return setOwner(path, 0, OtherUser::Gid) && setMode(path, mode); };
        for (const QString &folder : {project, src, inc}) {
            if (way == QLatin1String("group-shared project") || designLink)
                QVERIFY(shareWithGroup(folder, 02775));
            else if (way == QLatin1String("the other user's project"))
                QVERIFY(setOwner(folder, OtherUser::Uid, OtherUser::Gid));
            else if (folder != project)
                QVERIFY(setMode(folder, 01777));
        }
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, design), qPrintable(boxTexts().join('|')));

        // The file of the user's that becomes the record.
        const QString main = src + QStringLiteral("/main.c");
        QString usersFile;
        if (way == QLatin1String("the other user's project")) {
            const QByteArray mainName = QFile::encodeName(main);
            QCOMPARE(OtherUser::run([&] {
                         const int fd = ::open(mainName.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                         return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::close(fd) == 0;
                     }),
                     0);
            QVERIFY2(generate(config, project, QMessageBox::Yes), qPrintable(boxTexts().join('|')));
            QVERIFY(FileSystemCalls::statusOf(main).ownedByUser);
            QVERIFY(QFileInfo(main).permissions() & QFile::WriteOther);
            usersFile = main;
        } else if (way == QLatin1String("sticky shared folder")) {
            QVERIFY2(generate(config, project), qPrintable(boxTexts().join('|')));
            QVERIFY(setMode(main, 0666));
            const QByteArray from = QFile::encodeName(main), to = QFile::encodeName(recordPath);
            if (OtherUser::run([&] { return ::link(from.constData(), to.constData()) == 0; }) != 0)
                QSKIP("the system refuses the other user a hard link to the user's file");
            QVERIFY2(generate(config, project, QMessageBox::Yes), qPrintable(boxTexts().join('|')));
            usersFile = recordPath;
        } else {
            QVERIFY2(generate(config, project), qPrintable(boxTexts().join('|')));
            usersFile = designLink ? project + QStringLiteral("/notes.txt") : src + QStringLiteral("/user.c");
            QVERIFY(writeAll(usersFile, "the user's own text\n"));
            QVERIFY(shareWithGroup(usersFile, 0664));
        }
        if (!designLink) {
            const QByteArray from = QFile::encodeName(victim), to = QFile::encodeName(link);
            QCOMPARE(OtherUser::run([&] { return ::symlink(from.constData(), to.constData()) == 0; }), 0);
        }

        // Complete, to the last identity and digest, as the program would
        // have written it.
        const QByteArray record = todaysFormat
            ? "KytoClockConfig staged file set 3\nfile " + QUrl::toPercentEncoding(victim) + ' ' + QUrl::toPercentEncoding(link) + ' '
                  + identityOf(link) + " - - " + identityOf(victim) + ' ' + digestOf(victim) + "\ncommit n\nundo 1\n"
            : "KytoClockConfig staged file set 2 " + identityOf(usersFile) + "\nfile " + QFile::encodeName(victim) + ' '
                  + identityOf(victim) + ' ' + QFile::encodeName(link) + "\ncommit n\nundo 1\n";
        const QByteArray from = QFile::encodeName(usersFile), to = QFile::encodeName(recordPath);
        QCOMPARE(OtherUser::run([&] {
                     const int fd = ::open(from.constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW);
                     const bool written = fd >= 0 && ::write(fd, record.constData(), size_t(record.size())) == record.size();
                     return written && ::close(fd) == 0 && (from == to || ::rename(from.constData(), to.constData()) == 0);
                 }),
                 0);
        // What an earlier release took for a record of the user's own: a
        // regular file of the user's with one name.
        const FileSystemCalls::Status forged = FileSystemCalls::statusOf(recordPath);
        QVERIFY(forged.isRegularFile() && forged.ownedByUser && forged.links == 1);
        QCOMPARE(readAll(recordPath), record);
        actTouchingNothingElse(config, action, design, project, root.path());
#else
        QSKIP("needs owners and links");
#endif
    }

    // Another user who may write the project folder puts a link of theirs
    // to a file or folder of the user's in place of main.c, of inc/, of the
    // project folder itself or of the design: before the action, or once
    // its questions are answered. Generate and Save follow none of them:
    // they fail with the usual message and the user's files elsewhere stay
    // byte for byte. A link of the user's own is written through as ever,
    // and stays a link.
    void anotherUsersLinkIsNotFollowed_data()
    {
        QTest::addColumn<QString>("inPlaceOf");   // "main.c", "inc", "project", "design"
        QTest::addColumn<bool>("afterQuestions");
        QTest::addColumn<bool>("usersOwn");
        QTest::addColumn<QString>("boxes");
        const QString failed = QStringLiteral("Error: Generate code failed!\nCannot write @/");
        QTest::newRow("main.c") << "main.c" << false << false << failed + "src/main.c";
        QTest::newRow("inc") << "inc" << false << false << failed + "inc/kytor620_clock.h";
        QTest::newRow("the project folder") << "project" << false << false << failed + "src/kytor620_clock.c";
        QTest::newRow("the project folder, leading to one without src and inc")
            << "bare project" << false << false << failed + "src/kytor620_clock.c";
        QTest::newRow("the design") << "design" << false << false << "Error: Save file failed!";
        QTest::newRow("main.c, after the questions") << "main.c" << true << false << "warning: |" + failed + "src/main.c";
        QTest::newRow("inc, after the questions") << "inc" << true << false << "warning: |" + failed + "src/kytor620_clock.c";
        QTest::newRow("the project folder, after the questions")
            << "project" << true << false << "warning: |" + failed + "src/kytor620_clock.c";
        QTest::newRow("the design, after the file dialog") << "design" << true << false << "Error: Save file failed!";
        QTest::newRow("main.c, the user's own link") << "main.c" << false << true << "warning: |Information: Generate code finished!  Files:";
        QTest::newRow("the design, the user's own link") << "design" << false << true << "Information: Save file succeed!";
    }
    void anotherUsersLinkIsNotFollowed()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, inPlaceOf);
        QFETCH(bool, afterQuestions);
        QFETCH(bool, usersOwn);
        QFETCH(QString, boxes);
        if (!OtherUser::isAvailable())
            QSKIP("only root can act as another user");
        QTemporaryDir root;
        QVERIFY(setMode(root.path(), 0755));
        // The other user's own folder, open to all, with a project the user
        // generated into and saved a design in; and a project of the
        // user's elsewhere, with files of the same names.
        const QString shared = root.filePath(QStringLiteral("shared")), mine = root.filePath(QStringLiteral("mine"));
        const QString project = shared + QStringLiteral("/project"), design = project + QStringLiteral("/board.ZKCF");
        QVERIFY(QDir().mkpath(project) && QDir().mkpath(mine + QStringLiteral("/src")) && QDir().mkpath(mine + QStringLiteral("/inc")));
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, design), qPrintable(boxTexts().join('|')));
        QVERIFY2(generate(config, project), qPrintable(boxTexts().join('|')));
        for (const QString name : {"board.ZKCF", "src/main.c", "src/kytor620_clock.c", "inc/kytor620_clock.h", "inc/kytor620_conf.h"})
            QVERIFY(writeAll(mine + QLatin1Char('/') + name, "the user's own " + name.toUtf8() + '\n'));
        for (const QString &folder : {shared, project, project + QStringLiteral("/src"), project + QStringLiteral("/inc")})
            QVERIFY(setOwner(folder, OtherUser::Uid, OtherUser::Gid) && setMode(folder, 0777));

        const bool bare = inPlaceOf == QLatin1String("bare project");
        if (bare) {
            inPlaceOf = QStringLiteral("project");
            QVERIFY(QDir(mine + QStringLiteral("/src")).removeRecursively() && QDir(mine + QStringLiteral("/inc")).removeRecursively());
        }
        const QString linkName = inPlaceOf == QLatin1String("project") ? project
                                 : inPlaceOf == QLatin1String("design") ? design
                                 : inPlaceOf == QLatin1String("inc")    ? project + QStringLiteral("/inc")
                                                                        : project + QStringLiteral("/src/main.c");
        const QString leadsTo = mine + linkName.mid(project.size());
        static QByteArray link, aside, target;
        link = QFile::encodeName(linkName);
        aside = link + ".aside";
        target = QFile::encodeName(leadsTo.endsWith(QLatin1Char('/')) ? leadsTo.chopped(1) : leadsTo);
        if (inPlaceOf == QLatin1String("project"))
            target = QFile::encodeName(mine);
        static auto plant = [] {
            return ::rename(link.constData(), aside.constData()) == 0 && ::symlink(target.constData(), link.constData()) == 0;
        };
        if (usersOwn) {
            QVERIFY(plant());
        } else if (!afterQuestions) {
            QCOMPARE(OtherUser::run(plant), 0);
        } else {
            static bool planted;
            planted = false;
            StagedFileSet::setBeforeChangeObserver([] {
                if (!planted)
                    planted = OtherUser::run(plant) == 0;
            });
        }
        const QStringList before = tree(mine);

        UserDialogs::reset();
        const bool saving = inPlaceOf == QLatin1String("design");
        if (saving) {
            UserDialogs::answerNextFileDialog(design);
            config.saveConfigFile();
        } else {
            const bool asks = afterQuestions || usersOwn;
            UserDialogs::answerNextFileDialog(project);
            if (asks)
                UserDialogs::answerNextBox(QMessageBox::Yes, UserDialogs::CheckIt);
            UserDialogs::answerNextBoxWithText(QStringLiteral("OK"));
            config.generateCode(1);
        }
        StagedFileSet::setBeforeChangeObserver(nullptr);
        QString shown = boxTexts().join('|');
        if (usersOwn && !saving)
            shown = shown.section(QLatin1Char('\n'), 0, 0).trimmed();
        QCOMPARE(shown, boxes.replace('@', QDir::toNativeSeparators(project)));
        QCOMPARE(records(), QStringList());
        if (!usersOwn) {
            QCOMPARE(tree(mine), before);
            return;
        }
        // Written through: the link stays, and what it leads to is new.
        QVERIFY(QFileInfo(linkName).isSymLink());
        QVERIFY(!readAll(leadsTo).startsWith("the user's own"));
#else
        QSKIP("needs owners and links");
#endif
    }

    // Another user who may write the project folder swaps a folder the
    // action writes in (src/ or inc/ of a Generate, the design's own folder
    // of a Save) for a link of theirs to a folder of the user's, once, at
    // every step of the action after its questions. Whether the action then
    // goes through or fails, the user's files elsewhere stay byte for byte.
    void anotherUserSwappingAFolderDuringAnAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("swapped");   // below the shared folder
        QTest::newRow("generate, src swapped") << "generate" << "project/src";
        QTest::newRow("generate, inc swapped") << "generate" << "project/inc";
        QTest::newRow("save, the design's folder swapped") << "save" << "project";
    }
    void anotherUserSwappingAFolderDuringAnAction()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, action);
        QFETCH(QString, swapped);
        if (!OtherUser::isAvailable())
            QSKIP("only root can act as another user");
        const bool saving = action == QLatin1String("save");
        const QStringList names{"board.ZKCF", "src/main.c", "src/kytor620_clock.c", "inc/kytor620_clock.h", "inc/kytor620_conf.h"};
        KytoPLLConfig config;
        config.selectMcu(r620);
        static int step, calls;
        static bool swapDone;
        static QByteArray folder, aside, mineFolder;
        int swaps = 0;
        for (step = 1;; ++step) {
            QVERIFY2(step < 80, "the action never ended");
            QVERIFY(!useTestNotesFolder().isEmpty());
            QTemporaryDir root;
            QVERIFY(setMode(root.path(), 0755));
            const QString shared = root.filePath(QStringLiteral("shared")), mine = root.filePath(QStringLiteral("mine"));
            const QString project = shared + QStringLiteral("/project");
            for (const QString &made : {project + "/src", project + "/inc", mine + "/src", mine + "/inc"})
                QVERIFY(QDir().mkpath(made));
            for (const QString &name : names) {
                QVERIFY(writeAll(project + QLatin1Char('/') + name, "earlier " + name.toUtf8() + '\n'));
                QVERIFY(writeAll(mine + QLatin1Char('/') + name, "the user's own " + name.toUtf8() + '\n'));
            }
            for (const QString &open : {shared, project, project + "/src", project + "/inc"})
                QVERIFY(setOwner(open, OtherUser::Uid, OtherUser::Gid) && setMode(open, 0777));
            const QStringList mineBefore = tree(mine);
            folder = QFile::encodeName(shared + QLatin1Char('/') + swapped);
            aside = folder + ".aside";
            mineFolder = QFile::encodeName(mine + swapped.mid(QStringLiteral("project").size()));
            calls = 0;
            swapDone = false;
            StagedFileSet::setBeforeChangeObserver([] {
                if (++calls == step)
                    swapDone = OtherUser::run([] {
                        return ::rename(folder.constData(), aside.constData()) == 0
                               && ::symlink(mineFolder.constData(), folder.constData()) == 0;
                    }) == 0;
            });
            UserDialogs::reset();
            if (saving) {
                UserDialogs::answerNextFileDialog(project + QStringLiteral("/board.ZKCF"));
                config.saveConfigFile();
            } else {
                UserDialogs::answerNextFileDialog(project);
                UserDialogs::answerNextBox(QMessageBox::Yes, UserDialogs::CheckIt);
                UserDialogs::answerNextBoxWithText(QStringLiteral("OK"));
                config.generateCode(1);
            }
            StagedFileSet::setBeforeChangeObserver(nullptr);
            QVERIFY2(tree(mine) == mineBefore, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(tree(mine).join(", "))));
            QCOMPARE(records(), QStringList());
            if (calls < step)
                break;
            swaps += swapDone;
        }
        QVERIFY2(swaps >= (saving ? 4 : 10), qPrintable(QString::number(swaps)));
#else
        QSKIP("needs owners and links");
#endif
    }

    // A file system that keeps no birth times, where an inode number is all
    // that tells one file from another: files named like records beside a
    // design the user saved there and in its src, naming their own inode
    // and the design's (and main.c's), in an early release's format and in
    // today's. Open, Save and Generate, done or cancelled, remove and
    // change none of them, nor the files they name.
    void recordsWithoutBirthTimesRemoveNothing_data()
    {
        QTest::addColumn<QString>("action");
        for (const QString action : {"open", "save", "generate", "cancelled generate"})
            QTest::newRow(qPrintable(action)) << action;
    }
    void recordsWithoutBirthTimesRemoveNothing()
    {
#ifdef Q_OS_LINUX
        QFETCH(QString, action);
        QTemporaryDir scratch;
        const QString root = scratch.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(root));
        DiskWithoutBirthTimes disk(root, scratch.filePath(QStringLiteral("disk.img")));
        if (!disk.isMounted())
            QSKIP("the system mounts neither ramfs nor an ext2 image here");
        const QString project = root + QStringLiteral("/project");
        const QString design = project + QStringLiteral("/board.ZKCF"), main = project + QStringLiteral("/src/main.c");
        QVERIFY(QDir().mkpath(project));
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, design), qPrintable(boxTexts().join('|')));
        QVERIFY2(generate(config, project), qPrintable(boxTexts().join('|')));
        QVERIFY2(!identityOf(design).contains('@'), identityOf(design).constData());

        // Each names its own inode where its format has a place for it.
        auto placeRecord = [](const QString &path, const QByteArray &firstLine, const QByteArray &lines) {
            QVERIFY(writeAll(path, QByteArray()));
            QVERIFY(writeAll(path, firstLine + (firstLine.endsWith(' ') ? identityOf(path) + '\n' : QByteArray()) + lines));
        };
        const QByteArray earlier = "KytoClockConfig staged file set 2 ";
        const QByteArray todays = "KytoClockConfig staged file set 3\n";
        auto earlierLine = [](const QString &path) { return "file " + QFile::encodeName(path) + ' ' + identityOf(path) + " -\n"; };
        auto todaysLine = [](const QString &path) {
            return "file " + QUrl::toPercentEncoding(path) + " - - - - " + identityOf(path) + ' ' + digestOf(path) + '\n';
        };
        placeRecord(project + QStringLiteral("/.kytoclockconfig-set-0badc0de"), earlier, earlierLine(design) + "commit n\nundo 1\n");
        placeRecord(project + QStringLiteral("/set-0badc0de"), todays, todaysLine(design) + "commit n\nundo 1\n");
        placeRecord(project + QStringLiteral("/src/.kytoclockconfig-set-0badc0de"), earlier,
                    earlierLine(main) + earlierLine(design) + "commit nn\nundo 11\n");
        placeRecord(project + QStringLiteral("/src/set-0badc0de"), todays, todaysLine(main) + todaysLine(design) + "commit nn\nundo 11\n");
        actTouchingNothingElse(config, action, design, project, root);
#else
        QSKIP("needs ramfs or a loop-mounted ext2 image");
#endif
    }

    // Another user holds locks on the folders a Save and a Generate write
    // into, and on the design: neither waits for them, and both succeed.
    void anotherUsersLocksDelayNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << "save";
        QTest::newRow("generate") << "generate";
    }
    void anotherUsersLocksDelayNothing()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, action);
        if (!OtherUser::isAvailable())
            QSKIP("only root can act as another user");
        QTemporaryDir root;
        QVERIFY(setMode(root.path(), 0755));
        const QString project = root.filePath(QStringLiteral("project"));
        const QString design = project + QStringLiteral("/board.ZKCF");
        QVERIFY(QDir().mkpath(project));
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, design), qPrintable(boxTexts().join('|')));
        QVERIFY2(generate(config, project), qPrintable(boxTexts().join('|')));
        // The same action once beside another user's process that holds no
        // lock, for how long it takes on this machine (a sanitizer build is
        // many times slower); then only the locks differ.
        QElapsedTimer clock;
        qint64 unhindered = 0;
        {
            OtherUser::Presence idle([] { return true; });
            QVERIFY(idle.ready());
            clock.start();
            act(config, action, design, project);
            if (QTest::currentTestFailed())
                return;
            unhindered = clock.elapsed();
        }

        QList<QByteArray> locked;
        for (const QString &path : {project, project + QStringLiteral("/src"), project + QStringLiteral("/inc"), design})
            locked << QFile::encodeName(path);
        OtherUser::Presence holder([&] {
            for (const QByteArray &path : locked) {
                const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
                    return false;
            }
            return true;
        });
        QVERIFY(holder.ready());

        // A wait for the locks would slow every try; a busy disk slows one
        // now and then, so the quickest of three counts.
        static int waits = 0;
        waits = 0;
        OutputFolderLock::setWaitObserver([](bool waiting) { waits += waiting; });
        qint64 quickest = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3 && !QTest::currentTestFailed(); ++attempt) {
            clock.restart();
            act(config, action, design, project);
            quickest = qMin(quickest, clock.elapsed());
        }
        OutputFolderLock::setWaitObserver(nullptr);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(waits, 0);
        QVERIFY2(quickest < unhindered + 1000,
                 qPrintable(QString("%1 ms, %2 ms without the other user").arg(quickest).arg(unhindered)));
        QCOMPARE(records(), QStringList());
#else
        QSKIP("needs another user's locks");
#endif
    }

    // Hundreds of large files named like records beside a design do not
    // slow its Open.
    void manyLargeRecordsBesideADesignKeepOpenFast()
    {
        QTemporaryDir dir;
        const QString design = dir.filePath(QStringLiteral("board.ZKCF"));
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, design), qPrintable(boxTexts().join('|')));
        QByteArray lines = "KytoClockConfig staged file set 1\n";
        while (lines.size() < (1 << 20) - 200)
            lines += "file " + dir.filePath(QStringLiteral("other.c")).toUtf8() + '\n';
        for (int i = 0; i < 100; ++i)
            QVERIFY(writeAll(dir.filePath(QStringLiteral(".kytoclockconfig-set-%1").arg(i, 8, 16, QLatin1Char('0'))), lines));
        QElapsedTimer clock;
        clock.start();
        UserDialogs::reset();
        QString name;
        config.openConfigFile(design, name);
        QCOMPARE(name, QStringLiteral("KytoR620"));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // A Save killed right after each of its changes on disk, one run per
    // change: the design's name holds the whole earlier design or the whole
    // new one at that moment (the first Save: none or the new one), a link
    // stays a link, Open of it opens what it holds, and after the next Save
    // nothing of the killed run is left, beside the name or the link's
    // target.
    void killedSaveKeepsTheDesignWhole_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<bool>("linked");
        QTest::newRow("over an earlier design") << true << false;
        QTest::newRow("the first save") << false << false;
        QTest::newRow("over an earlier design, through a link to another folder") << true << true;
    }
    void killedSaveKeepsTheDesignWhole()
    {
#ifdef Q_OS_UNIX
        QFETCH(bool, earlier);
        QFETCH(bool, linked);
        QTemporaryDir scratch;
        const QString oldDesign = scratch.filePath(QStringLiteral("old.ZKCF"));
        const QString newDesign = scratch.filePath(QStringLiteral("new.ZKCF"));
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(save(config, oldDesign), qPrintable(boxTexts().join('|')));
        SeriesPages::combo(config.currentSeriesWidget(), QStringLiteral("ahbdiv"))->setCurrentIndex(1);
        QVERIFY2(save(config, newDesign), qPrintable(boxTexts().join('|')));
        const QByteArray before = earlier ? readAll(oldDesign) : QByteArray("<missing>");
        const QByteArray after = readAll(newDesign);
        QVERIFY(before != after);

        int kills = 0;
        for (int step = 1;; ++step) {
            QVERIFY2(step < 50, "the save never finished");
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("designs/design.ZKCF"));
            const QString outside = dir.filePath(QStringLiteral("outside/design.ZKCF"));
            QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("designs")) && QDir(dir.path()).mkpath(QStringLiteral("outside")));
            if (linked)
                QVERIFY(QFile::link(outside, path));
            if (earlier)
                QVERIFY(writeAll(path, before));

            // Nothing but the design under its name (and at the link's target).
            auto onlyTheDesign = [&](const QByteArray &content) {
                const QString hex = QString::fromLatin1(content.toHex());
                QStringList lines{QStringLiteral("/designs folder"), QStringLiteral("/outside folder")};
                if (linked)
                    lines << QStringLiteral("/designs/design.ZKCF -> /outside/design.ZKCF ") + hex
                          << QStringLiteral("/outside/design.ZKCF ") + hex;
                else
                    lines << QStringLiteral("/designs/design.ZKCF ") + hex;
                lines.sort();
                return lines;
            };

            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(KilledSaveArgument), newDesign, path, QString::number(step)});
            QVERIFY(child.waitForFinished(30000));
            const QByteArray now = readAll(path);
            QVERIFY2(now == before || now == after,
                     qPrintable(QStringLiteral("killed after step %1: %2").arg(step).arg(QString::fromUtf8(now))));
            QCOMPARE(QFileInfo(path).isSymLink(), linked);
            if (child.exitStatus() == QProcess::NormalExit) {
                QCOMPARE(child.exitCode(), 0);
                QCOMPARE(tree(dir.path()), onlyTheDesign(after));
                QCOMPARE(records(), QStringList());
                break;
            }
            ++kills;

            if (now != "<missing>") {
                UserDialogs::reset();
                QString name;
                config.openConfigFile(path, name);
                QCOMPARE(name, QStringLiteral("KytoR620"));
                QCOMPARE(boxTexts(), QStringList());
            }
            QVERIFY2(save(config, path), qPrintable(boxTexts().join('|')));
            QCOMPARE(tree(dir.path()), onlyTheDesign(readAll(path)));
            QCOMPARE(records(), QStringList());
        }
        // The new design is written and put in place at the least.
        QVERIFY(kills >= 4);
#else
        QSKIP("needs a process that can be killed at a chosen moment");
#endif
    }

    // A Generate that is refused before it writes anything leaves the chosen
    // folder exactly as it was: an "inc" or "src" it had to create is gone.
    void refusedGenerateLeavesNoNewFolder_data()
    {
        QTest::addColumn<QString>("inTheWay");   // what stands in the chosen folder
        QTest::addColumn<int>("answer");         // to the overwrite question; 0 for none
        QTest::addColumn<QString>("boxes");      // "title: text" of each, "|" between them
        QTest::newRow("src/main.c is a folder")
            << "src/main.c/" << 0 << "Error: Generate code failed!\nCannot write @/src/main.c";
        QTest::newRow("src/main.c exists, Cancel to replacing it")
            << "src/main.c" << int(QMessageBox::Cancel) << "warning: |Error: Generate code failed!";
        QTest::newRow("a file named src") << "src" << 0 << "Error: Creating \"src\" folder error!";
    }
    void refusedGenerateLeavesNoNewFolder()
    {
        QFETCH(QString, inTheWay);
        QFETCH(int, answer);
        QFETCH(QString, boxes);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("project"));
        QVERIFY(QDir().mkpath(QFileInfo(chosen + QLatin1Char('/') + inTheWay).absolutePath()));
        if (inTheWay.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(chosen + QLatin1Char('/') + inTheWay));
        else
            QVERIFY(writeAll(chosen + QLatin1Char('/') + inTheWay, "int main(void) { return 0; }\n"));
        const QStringList before = tree(dir.path());

        KytoPLLConfig config;
        config.selectMcu(r620);
        UserDialogs::reset();
        UserDialogs::answerNextFileDialog(chosen);
        if (answer)
            UserDialogs::answerNextBox(QMessageBox::StandardButton(answer));
        QVERIFY(!config.generateCode(1));
        QCOMPARE(boxTexts().join('|'), boxes.replace('@', QDir::toNativeSeparators(chosen)));
        QCOMPARE(tree(dir.path()), before);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], KilledSaveArgument) == 0)
        return saveKilledAfterStep(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSaveGenerateFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_savegeneratefiles.moc"
