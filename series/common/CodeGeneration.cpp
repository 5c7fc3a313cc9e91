/*
 * Runs what Generate code does after a page's own checks. It first rejects a model with a clock
 * that cannot be written, then picks the output folder and makes its inc and src subfolders. It
 * then asks the model to write the four files and reports the result in message boxes. Every
 * failure path shows one error box and returns false. After a failed write, the subfolders
 * recorded in this call's local MadeFolders are removed. All texts are looked up through
 * PageMessages under the SeriesPage context.
 */
#include "CodeGeneration.h"

#include "ClockTreeModel.h"
#include "MadeFolders.h"
#include "PageMessages.h"
#include "UserDialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>


namespace CodeGeneration {

// Made through the folder above, never through a link of another user's.
static bool makeFolder(const PageMessages &messages, MadeFolders &made, const QString &dir, const char *error)
{
    // Only a failed make shows the error box, with the caller's untranslated error key looked up
    // through messages.
    if (made.make(dir))
        return true;
    QMessageBox box(QMessageBox::Critical, messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Error")), messages.text(error));
    box.setStandardButtons(QMessageBox::Ok);
    UserDialogs::exec(box);
    return false;
}

bool writeSources(QWidget *page, const PageMessages &messages, ClockTreeModel *model, const QString &stem)
{
    // The last guard: a clock that is no frequency (nan, inf, 0 or below) never
    // reaches the code, and no folder is asked for in vain.
    QString clock;
    double mhz = 0.0;
    if (model->findUnwritableClock(&clock, &mhz)) {
        messages.showError(messages.text(QT_TRANSLATE_NOOP(
            "SeriesPage", "Generate code failed! The %1 clock of %2 MHz is not a valid frequency."))
                               .arg(clock, QString::number(mhz)));
        return false;
    }

    // Any value of interactiveGenerate other than 1 writes to Code_Sample beside the executable
    // without asking, and also skips the closing result box.
    const bool interactive = model->interactiveGenerate == 1;
    QString folder;
    if (interactive) {
        folder = UserDialogs::getExistingDirectory(page, messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Select directory")),
                                                   QString(), QFileDialog::ShowDirsOnly);
        // A null folder from the dialog ends generation quietly, before any folder is made and
        // without an error box.
        if (folder.isNull())
            return false;
    } else {
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Code_Sample");
    }

    const QString incDir = folder + QStringLiteral("/inc");
    const QString srcDir = folder + QStringLiteral("/src");
    // A Generate that writes nothing leaves the folder as it found it.
    MadeFolders created;
    // Because || short-circuits, src is tried only after inc succeeded; if src then fails,
    // removeAll also takes back an inc made just before.
    if (!makeFolder(messages, created, incDir, QT_TRANSLATE_NOOP("SeriesPage", "Creating \"inc\" folder error!"))
        || !makeFolder(messages, created, srcDir, QT_TRANSLATE_NOOP("SeriesPage", "Creating \"src\" folder error!"))) {
        created.removeAll();
        return false;
    }

    QString failedPath;
    bool failedWaiting = false;
    // failedPath starts empty and failedWaiting false, so each extra line of the error text
    // appears only when writeSourceFiles set it.
    if (!model->writeSourceFiles(incDir, srcDir, stem, &failedPath, &failedWaiting)) {
        created.removeAll();
        QString text = messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Generate code failed!"));
        if (!failedPath.isEmpty())
            text += QLatin1Char('\n') + messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Cannot write %1"))
                                          .arg(QDir::toNativeSeparators(failedPath));
        if (failedWaiting)
            text += QLatin1Char('\n')
                    + messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Another copy of the program is writing to this folder."));
        QMessageBox box(QMessageBox::Critical, messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Error")), text);
        box.setStandardButtons(QMessageBox::Ok);
        // The Ok button's own text is replaced so that it shows the translated OK.
        box.button(QMessageBox::Ok)->setText(messages.text(QT_TRANSLATE_NOOP("SeriesPage", "OK")));
        UserDialogs::exec(box);
        return false;
    }
    if (interactive) {
        QString text = messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Generate code finished!  Files:")) + QStringLiteral("\n\n");
        // The list names the files writeSourceFiles puts under src and inc; with stem "xyz" the
        // second entry reads src/xyz_clock.c.
        for (const QString &file : {QStringLiteral("src/main.c"), QStringLiteral("src/%1_clock.c").arg(stem),
                                    QStringLiteral("inc/%1_clock.h").arg(stem), QStringLiteral("inc/%1_conf.h").arg(stem)})
            text += file + QStringLiteral("\n");
        QMessageBox box(QMessageBox::Information, messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Information")), text);
        QPushButton *openFolder = box.addButton(messages.text(QT_TRANSLATE_NOOP("SeriesPage", " Open Folder  ")), QMessageBox::ActionRole);
        QPushButton *ok = box.addButton(messages.text(QT_TRANSLATE_NOOP("SeriesPage", "OK")), QMessageBox::ActionRole);
        // Enter and Escape close the box; opening the folder takes a click.
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        UserDialogs::exec(box);
        // clickedButton is read after exec returns, and the chosen folder is opened as a local
        // file URL with the desktop's default handler.
        if (box.clickedButton() == openFolder)
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
    return true;
}

} // namespace CodeGeneration
