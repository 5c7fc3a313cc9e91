/*
 * Serializes the series name and the key/text pairs into one XML document in memory, then puts it
 * on disk through StagedFileSet in a separate step, so the file on disk is only touched after the
 * whole document exists. The interactive save asks for a path, calls write, and reports the result
 * through the page's messages.
 */
#include "DesignFile.h"

#include "PageMessages.h"
#include "StagedFileSet.h"
#include "UserDialogs.h"

#include <QXmlStreamWriter>

namespace DesignFile {

bool write(const QString &path, const QString &seriesName, const Values &values, bool *failedWaiting)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Configuration"));
    writer.writeTextElement(QStringLiteral("MCU"), seriesName);
    for (const auto &value : values)
        writer.writeTextElement(value.first, value.second);
    writer.writeEndElement();
#ifdef Q_OS_WIN
    bytes.replace("\n", "\r\n");   // as a text-mode file writes it
#endif

    // Written beside the old file and swapped in only when complete, so that
    // a failed or cut-off write never destroys the previous design; what an
    // earlier Save that was cut off left beside it goes first.
    StagedFileSet::recoverFile(path);
    StagedFileSet file;
    // The && means commit runs only after stage succeeded, so a failed stage never touches the
    // existing file.
    const bool written = file.stage(path, bytes) && file.commit();
    // Only a failed write can report waiting; a successful one always stores false.
    if (failedWaiting)
        *failedWaiting = !written && file.failedWaiting();
    return written;
}

void save(QWidget *page, const PageMessages &messages, const QString &seriesName, const Values &values)
{
    // For a series name "KytoR620" the dialog starts at "KytoR620_Clock".
    save(page, messages, seriesName, values, seriesName + QStringLiteral("_Clock"));
}

void save(QWidget *page, const PageMessages &messages, const QString &seriesName, const Values &values,
          const QString &startPath)
{
    const QString path = UserDialogs::getSaveFileName(page, messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Save")),
                                                      startPath,
                                                      messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Config file (*.ZKCF)")),
                                                      QStringLiteral("ZKCF"));
    // A null path ends the save with no message shown.
    if (path.isNull())
        return;
    // Starts false so a failure for any other reason shows only the first line.
    bool failedWaiting = false;
    if (!write(path, seriesName, values, &failedWaiting)) {
        QString text = messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Save file failed!"));
        if (failedWaiting)
            text += QLatin1Char('\n')
                    + messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Another copy of the program is writing to this folder."));
        messages.showError(text);
        return;
    }
    messages.showInformation(messages.text(QT_TRANSLATE_NOOP("SeriesPage", "Save file succeed!")));
}

} // namespace DesignFile
