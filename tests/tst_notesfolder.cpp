// The user's notes folder, and a Save or Generate that waits for the user's
// other copy of the program. Each test has a home folder of its own, with
// the notes where a user's lie (~/.local/share/<program>/file-sets): the
// folders are made for the user alone under any umask, and one on the way
// that only the user's private group may write is still the user's. Under
// umask 002 a Save or Generate cut off at any step is settled by the next
// one, and two copies wait for each other. While one waits, its window
// stays drawn: run on an X server of the test's own, the part of the window
// that a dialog covered until the Save or Generate began is read back from
// the server during the wait; when the wait runs out, the box says why.
#include "ClockTreeModel.h"
#include "KytoMCUPLL.h"
#include "KytoPLLConfig.h"
#include "LockWaitFeedback.h"
#include "OutputFolderLock.h"
#include "ScratchDisplay.h"
#include "SeriesPages.h"
#include "StagedFileSet.h"
#include "UserDialogs.h"
#include "UserNotesFolder.h"
#include "series/common/DesignFile.h"
#include "support/KillAtStep.h"
#include "support/OtherUser.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

using SeriesPages::boxTexts;

namespace {

// The template stem of the R620 page, whose Save and Generate the tests run.
const QString Stem = QStringLiteral("kytor620");
const QString OtherCopyWriting = QStringLiteral("Another copy of the program is writing to this folder.");

// A home folder of the test's own, with nothing in it yet: the notes lie
// where they lie for a user (Qt's test locations off, no XDG_DATA_HOME),
// and the real user's are never touched.
class OwnHome
{
public:
    OwnHome()
        : savedHome(qgetenv("HOME"))
        , savedDataHome(qgetenv("XDG_DATA_HOME"))
        , hadDataHome(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        , wasTestMode(QStandardPaths::isTestModeEnabled())
    {
        // Open to all for reading, as homes are, so that the other user
        // can reach what a test shares with it.
        QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_DATA_HOME");
        QStandardPaths::setTestModeEnabled(false);
    }
    ~OwnHome()
    {
        qputenv("HOME", savedHome);
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", savedDataHome);
        QStandardPaths::setTestModeEnabled(wasTestMode);
    }
    OwnHome(const OwnHome &) = delete;
    OwnHome &operator=(const OwnHome &) = delete;

    QString path() const { return home.path(); }
    QString dataHome() const { return home.path() + QStringLiteral("/.local/share"); }
    QString programFolder() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    QString notes() const { return programFolder() + QStringLiteral("/file-sets"); }

private:
    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedDataHome;
    bool hadDataHome;
    bool wasTestMode;
};

#ifdef Q_OS_UNIX
class Umask
{
public:
    explicit Umask(mode_t mask)
        : saved(::umask(mask))
    {
    }
    ~Umask() { ::umask(saved); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t saved;
};

// The mode of a folder as "0700"; "missing" where there is none.
QString modeOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("0%1").arg(st.st_mode & 07777, 0, 8);
}

// Whether the user's group has nobody else in it, as the accounts the
// system lists show: then it stands for the user's private group.
bool ownGroupIsPrivate()
{
    const struct passwd *user = ::getpwuid(::geteuid());
    if (!user)
        return false;
    const QByteArray name = user->pw_name;
    const gid_t gid = ::getegid();
    const struct group *group = ::getgrgid(gid);
    if (!group)
        return false;
    for (char **member = group->gr_mem; *member; ++member) {
        if (name != *member)
            return false;
    }
    bool alone = true;
    ::setpwent();
    while (const struct passwd *account = ::getpwent())
        alone = alone && (account->pw_gid != gid || account->pw_uid == ::geteuid());
    ::endpwent();
    return alone;
}

// Runs body in a child process that ends, as a kill would end it, right
// after its step-th change on disk: -1 when it was ended so, else 0 when
// body returned true.
int runKilledAfterStep(int step, const std::function<bool()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        killAfterStep(step);
        ::_exit(body() ? 0 : 1);
    }
    return OtherUser::waitFor(child);
}

// The user's other copy of the program, in a child process: it stages its
// files into the folders (and so keeps them) and puts them in place holdMs
// after it told this process that it holds them.
class OtherCopy
{
public:
    OtherCopy(const QStringList &folders, const QVector<QPair<QString, QByteArray>> &files, int holdMs)
    {
        int told[2];
        if (::pipe(told) != 0)
            return;
        child = ::fork();
        if (child == 0) {
            ::close(told[0]);
            OutputFolderLock::setWaitObserver(nullptr);
            OutputFolderLock::setWhileWaiting(nullptr);
            StagedFileSet set(folders);
            bool staged = true;
            for (const auto &file : files)
                staged = staged && set.stage(file.first, file.second);
            const char holding = staged ? 1 : 0;
            if (::write(told[1], &holding, 1) != 1 || !staged)
                ::_exit(1);
            ::usleep(useconds_t(holdMs) * 1000);
            ::_exit(set.commit() ? 0 : 1);
        }
        ::close(told[1]);
        char holding = 0;
        isHolding = child > 0 && ::read(told[0], &holding, 1) == 1 && holding == 1;
        ::close(told[0]);
    }
    ~OtherCopy() { finished(); }
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;

    bool holding() const { return isHolding; }
    // 0 when its set was put in place.
    int finished()
    {
        if (child > 0) {
            exitCode = OtherUser::waitFor(child);
            child = -1;
        }
        return exitCode;
    }

private:
    pid_t child = -1;
    bool isHolding = false;
    int exitCode = -1;
};
#endif

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry under root, hidden ones too, with the bytes of each file.
QStringList tree(const QString &root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString line = info.filePath().mid(root.size());
        if (info.isDir())
            line += QStringLiteral(" folder");
        else
            line += QLatin1Char(' ') + QString::fromLatin1(readAll(info.filePath()).toHex());
        lines << line;
    }
    lines.sort();
    return lines;
}

// The names alone of tree(), for a message.
QString namesIn(const QStringList &tree)
{
    QStringList names;
    for (const QString &line : tree)
        names << line.section(QLatin1Char(' '), 0, 0);
    return names.join(QStringLiteral(", "));
}

// The records of sets that the user's notes hold.
QStringList records()
{
    const QString notes = UserNotesFolder::path();
    return notes.isEmpty() ? QStringList(QStringLiteral("<no notes folder>"))
                           : QDir(notes).entryList({QStringLiteral("set-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// A Save of the page as the user runs it; true when it said it succeeded.
bool save(KytoPLLConfig &config, const QString &path)
{
    UserDialogs::reset();
    UserDialogs::answerNextFileDialog(path);
    config.saveConfigFile();
    return boxTexts() == QStringList(QStringLiteral("Information: Save file succeed!"));
}

// A Generate of the page into project as the user runs it: the folder
// chosen, files already there replaced, the closing box with OK.
bool generate(KytoPLLConfig &config, const QString &project)
{
    UserDialogs::reset();
    UserDialogs::answerNextFileDialog(project);
    if (QFile::exists(project + QStringLiteral("/src/main.c")))
        UserDialogs::answerNextBox(QMessageBox::Yes, UserDialogs::CheckIt);
    UserDialogs::answerNextBoxWithText(QStringLiteral("OK"));
    return config.generateCode(1);
}

QImage grabArea(QWidget *window, const QRect &area)
{
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the X server shows of the area once the window has settled: two
// equal grabs in a row.
QImage settledArea(QWidget *window, const QRect &area)
{
    QTest::qWait(200);
    QImage last = grabArea(window, area);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        QTest::qWait(100);
        const QImage now = grabArea(window, area);
        if (now == last)
            break;
        last = now;
    }
    return last;
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        count += int(std::count(line, line + image.width(), colour));
    }
    return count;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += lineA[x] != lineB[x];
    }
    return count;
}

} // namespace

class TestNotesFolder : public QObject
{
    Q_OBJECT

    int r620 = 0;
    std::unique_ptr<OwnHome> home;

private slots:
    void initTestCase()
    {
        SeriesPages::silenceOffscreenSizeHints();
        QApplication::setCursorFlashTime(0);   // a blinking caret differs between two grabs
        // As the program does at start.
        LockWaitFeedback::install();
        r620 = SeriesPages::indexOfClass(QStringLiteral("KytoR620PLL"));
        QVERIFY(r620 > 0);
        UserDialogs::setTestMode(true);
    }

    void init()
    {
        home = std::make_unique<OwnHome>();
        UserDialogs::reset();
    }

    void cleanup()
    {
        QCOMPARE(UserDialogs::pendingAnswers(), 0);
        UserDialogs::reset();
        OutputFolderLock::setDefaultWaitMs(5000);
        home.reset();
    }

    // No folder of the notes exists yet: each one on the way is made for
    // the user alone, whatever the umask takes away or lets through.
    void missingFoldersAreMadeForTheUserAlone_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 002, a group shared with the user's") << 002;
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 077") << 077;
        QTest::newRow("umask 0277, which takes the user's own writing") << 0277;
    }
    void missingFoldersAreMadeForTheUserAlone()
    {
#ifdef Q_OS_UNIX
        QFETCH(int, mask);
        QString notes;
        {
            const Umask chosen{mode_t(mask)};
            notes = UserNotesFolder::path();
        }
        QCOMPARE(notes, home->notes());
        for (const QString &folder : {home->path() + QStringLiteral("/.local"), home->dataHome(), home->programFolder(), notes})
            QCOMPARE(modeOf(folder), QStringLiteral("0700"));
        QCOMPARE(UserNotesFolder::path(), notes);
#else
        QSKIP("needs owners and modes");
#endif
    }

    // One folder on the way to the notes is there already, as the user's
    // system made it: the notes are used where nobody but the user (and
    // the user's private group) may rename things above them, and the
    // folders made below it are the user's alone.
    void foldersFoundOnTheWay_data()
    {
        QTest::addColumn<QString>("folder");   // "data home", "program folder" or "notes"
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("sharedGroup");   // a group with another member, else the user's own group
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("usable");
        QTest::newRow("the data home 0775 of the user's private group") << "data home" << false << false << 0775 << true;
        QTest::newRow("the program's folder 0775 of the user's private group, made by an earlier release")
            << "program folder" << false << false << 0775 << true;
        QTest::newRow("the data home 1777, sticky") << "data home" << false << false << 01777 << true;
        QTest::newRow("the data home 0775 of a group with another member") << "data home" << false << true << 0775 << false;
        QTest::newRow("the data home another user's") << "data home" << true << false << 0755 << false;
        QTest::newRow("the data home 0777") << "data home" << false << false << 0777 << false;
        QTest::newRow("the notes themselves 0770 of the user's private group") << "notes" << false << false << 0770 << false;
    }
    void foldersFoundOnTheWay()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, folder);
        QFETCH(bool, otherOwner);
        QFETCH(bool, sharedGroup);
        QFETCH(int, mode);
        QFETCH(bool, usable);
        if ((otherOwner || sharedGroup) && !OtherUser::isAvailable())
            QSKIP("only root can give a folder to another user or group");
        if (usable && (mode & S_IWGRP) && !(mode & S_ISVTX) && !ownGroupIsPrivate())
            QSKIP("the user's group has other members here");
        const QStringList chain{home->path() + QStringLiteral("/.local"), home->dataHome(), home->programFolder(), home->notes()};
        const QString found = folder == QLatin1String("data home") ? home->dataHome()
                              : folder == QLatin1String("program folder") ? home->programFolder()
                                                                          : home->notes();
        const Umask groupWritable(002);
        for (const QString &on : chain) {
            QVERIFY(QDir().mkdir(on));
            QVERIFY(::chmod(QFile::encodeName(on).constData(), 0755) == 0);
            if (on == found)
                break;
        }
        const QByteArray path = QFile::encodeName(found);
        QVERIFY(::chown(path.constData(), otherOwner ? OtherUser::Uid : ::geteuid(),
                        sharedGroup ? OtherUser::Gid : ::getegid()) == 0);
        QVERIFY(::chmod(path.constData(), mode_t(mode)) == 0);
        if (sharedGroup) {
            // What the check keeps out: the other member may rename things there.
            QCOMPARE(OtherUser::run([&] { return ::access(path.constData(), W_OK) == 0; }), 0);
        }

        const QString notes = UserNotesFolder::path();
        QCOMPARE(notes, usable ? home->notes() : QString());
        for (int i = chain.indexOf(found) + 1; usable && i < chain.size(); ++i)
            QCOMPARE(modeOf(chain.at(i)), QStringLiteral("0700"));
#else
        QSKIP("needs owners and modes");
#endif
    }

    // Under umask 002, with no notes folder yet: a Save or Generate killed
    // right after each of its changes on disk is settled by the next one,
    // which puts its own files in place and leaves no hidden work file and
    // no record.
    void cutOffSetIsSettledByTheNext_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << "save";
        QTest::newRow("generate") << "generate";
    }
    void cutOffSetIsSettledByTheNext()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, action);
        const bool saving = action == QLatin1String("save");
        const Umask groupWritable(002);
        KytoPLLConfig config;
        config.selectMcu(r620);
        KytoMCUPLL *page = config.currentSeriesWidget();
        QVERIFY(page);
        int kills = 0;
        for (int step = 1;; ++step) {
            QVERIFY2(step < 80, "the set never ended");
            const QString project = home->path() + QStringLiteral("/project-%1").arg(step);
            const QString design = project + QStringLiteral("/board.ZKCF");
            QVERIFY(QDir().mkpath(project));
            QVERIFY2(saving ? save(config, design) : generate(config, project), qPrintable(boxTexts().join('|')));
            const QStringList written = tree(project);

            const int ended = runKilledAfterStep(step, [&] {
                if (saving)
                    return DesignFile::write(design, QStringLiteral("KytoR620"), {{QStringLiteral("Note"), QStringLiteral("cut off")}});
                page->model->interactiveGenerate = 0;
                return page->model->writeSourceFiles(project + QStringLiteral("/inc"), project + QStringLiteral("/src"), Stem);
            });
            if (ended == 0)
                break;
            QCOMPARE(ended, -1);
            ++kills;

            QVERIFY2(saving ? save(config, design) : generate(config, project),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(boxTexts().join('|'))));
            QVERIFY2(tree(project) == written, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(namesIn(tree(project)))));
            QCOMPARE(records(), QStringList());
        }
        QVERIFY(kills >= (saving ? 8 : 20));
        QCOMPARE(modeOf(UserNotesFolder::path()), QStringLiteral("0700"));
#else
        QSKIP("needs a process that can be killed at a chosen moment");
#endif
    }

    // Under umask 002: the user's other copy of the program is writing into
    // the folder when a Save or Generate begins. This one waits until the
    // other is done, then puts its own files over the other's.
    void twoCopiesWaitForEachOther_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << "save";
        QTest::newRow("generate") << "generate";
    }
    void twoCopiesWaitForEachOther()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, action);
        const bool saving = action == QLatin1String("save");
        const int holdMs = 500;
        const Umask groupWritable(002);
        OutputFolderLock::setDefaultWaitMs(5000);
        const QString project = home->path() + QStringLiteral("/project");
        const QString design = project + QStringLiteral("/board.ZKCF");
        QVERIFY(QDir().mkpath(project));
        KytoPLLConfig config;
        config.selectMcu(r620);
        QVERIFY2(saving ? save(config, design) : generate(config, project), qPrintable(boxTexts().join('|')));
        const QStringList own = tree(project);

        QStringList folders;
        QVector<QPair<QString, QByteArray>> files;
        if (saving) {
            folders << project;
            files.append({design, "the other copy's design\n"});
        } else {
            folders << project + QStringLiteral("/src") << project + QStringLiteral("/inc");
            for (const QString &name : {QStringLiteral("src/main.c"), QStringLiteral("src/%1_clock.c").arg(Stem),
                                        QStringLiteral("inc/%1_clock.h").arg(Stem), QStringLiteral("inc/%1_conf.h").arg(Stem)})
                files.append({project + QLatin1Char('/') + name, "the other copy's " + name.toUtf8() + '\n'});
        }
        OtherCopy other(folders, files, holdMs);
        QVERIFY(other.holding());
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(saving ? save(config, design) : generate(config, project), qPrintable(boxTexts().join('|')));
        const qint64 tookMs = clock.elapsed();
        QCOMPARE(other.finished(), 0);
        QVERIFY2(tookMs >= holdMs - 50, qPrintable(QStringLiteral("%1 ms").arg(tookMs)));
        QCOMPARE(tree(project), own);
        QCOMPARE(records(), QStringList());
#else
        QSKIP("needs a second process");
#endif
    }

    // A dialog over the page closes as a Save or Generate begins, which
    // then waits for another holder of the folder's lock: meanwhile the
    // window is drawn anew where the dialog was, shows the wait cursor and
    // turns down a request to close it. When the wait runs out, the box
    // adds why to the usual text.
    void waitingWindowStaysDrawn_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("save") << "save" << false;
        QTest::newRow("generate") << "generate" << false;
        QTest::newRow("save, in Chinese") << "save" << true;
        QTest::newRow("generate, in Chinese") << "generate" << true;
    }
    void waitingWindowStaysDrawn()
    {
        QFETCH(QString, action);
        QFETCH(bool, chinese);
        const bool saving = action == QLatin1String("save");
        const int waitMs = 1500;
        QTranslator zh;
        if (chinese) {
            QVERIFY(zh.load(QStringLiteral(":/image/tr_zh.qm")));
            QCoreApplication::installTranslator(&zh);
        }
        const auto removeTranslator = qScopeGuard([&zh] { QCoreApplication::removeTranslator(&zh); });
        const QString project = home->path() + QStringLiteral("/project");
        const QString design = project + QStringLiteral("/board.ZKCF");
        QVERIFY(QDir().mkpath(project + QStringLiteral("/src")) && QDir().mkpath(project + QStringLiteral("/inc")));

        KytoPLLConfig config;
        config.selectMcu(r620);
        config.resize(1000, 700);
        config.show();
        QVERIFY(QTest::qWaitForWindowExposed(&config));
        const QRect area(QPoint(300, 200), QSize(400, 250));
        settledArea(&config, area);

        // The file dialog or the replace question, in a colour of its own.
        const QRgb coverColour = qRgb(255, 0, 255);
        QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint);
        cover.setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(coverColour));
        cover.setPalette(palette);
        cover.setAutoFillBackground(true);
        cover.setGeometry(QRect(config.mapToGlobal(area.topLeft()), area.size()));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTRY_COMPARE(pixelsOf(grabArea(&config, area), coverColour), area.width() * area.height());

        OutputFolderLock otherCopy;
        QCOMPARE(otherCopy.lock(UserNotesFolder::path(), {saving ? project : project + QStringLiteral("/src")}, 0),
                 OutputFolderLock::Locked);
        OutputFolderLock::setDefaultWaitMs(waitMs);

        QImage duringWait;
        bool returned = false, grabbedWhileWaiting = false, closeAccepted = true;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        QTimer::singleShot(waitMs / 2, [&] {
            duringWait = grabArea(&config, area);
            grabbedWhileWaiting = !returned;
            if (const QCursor *shown = QApplication::overrideCursor())
                cursor = shown->shape();
            // As the window manager's close button asks it.
            QCloseEvent close;
            QCoreApplication::sendEvent(config.windowHandle(), &close);
            closeAccepted = close.isAccepted() || !config.isVisible();
        });
        UserDialogs::reset();
        UserDialogs::answerNextFileDialog(saving ? design : project);
        // The dialog closes, and at once the Save or Generate goes on.
        cover.hide();
        if (saving)
            config.saveConfigFile();
        else
            config.generateCode(1);
        returned = true;
        QTRY_VERIFY(!duringWait.isNull());
        QVERIFY2(grabbedWhileWaiting, "the window handled nothing while it waited");
        QCOMPARE(cursor, Qt::WaitCursor);
        QVERIFY(!closeAccepted);
        QVERIFY(!QApplication::overrideCursor());

        const QImage truth = settledArea(&config, area);
        const int covered = pixelsOf(duringWait, coverColour);
        const int stale = differingPixels(duringWait, truth);
        if (covered || stale) {
            const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
            const QString stem = QDir::temp().filePath(QStringLiteral("notesfolder_%1_").arg(tag));
            duringWait.save(stem + QStringLiteral("waiting.png"));
            truth.save(stem + QStringLiteral("settled.png"));
            std::fprintf(stderr, "pictures: %swaiting.png, %ssettled.png\n", qPrintable(stem), qPrintable(stem));
        }
        QVERIFY2(covered == 0, qPrintable(QStringLiteral("%1 pixels still show the closed dialog").arg(covered)));
        QVERIFY2(stale == 0, qPrintable(QStringLiteral("%1 pixels differ from the settled window").arg(stale)));

        QString text;
        if (saving) {
            text = chinese ? QStringLiteral("错误: 文件保存失败!") : QStringLiteral("Error: Save file failed!");
        } else {
            const QString file = QDir::toNativeSeparators(project + QStringLiteral("/src/%1_clock.c").arg(Stem));
            text = chinese ? QStringLiteral("错误: 代码生成失败！\n无法写入 ") + file
                           : QStringLiteral("Error: Generate code failed!\nCannot write ") + file;
        }
        text += QLatin1Char('\n') + (chinese ? QStringLiteral("本程序的另一个副本正在写入此文件夹。") : OtherCopyWriting);
        QCOMPARE(boxTexts(), QStringList(text));
        QCOMPARE(tree(project), (QStringList{QStringLiteral("/inc folder"), QStringLiteral("/src folder")}));

        // Once the wait is over, the window closes again.
        QCloseEvent close;
        QCoreApplication::sendEvent(config.windowHandle(), &close);
        QVERIFY(close.isAccepted() && !config.isVisible());
    }
};

int main(int argc, char *argv[])
{
    return runOnScratchDisplay<TestNotesFolder>(argc, argv);
}

#include "tst_notesfolder.moc"
