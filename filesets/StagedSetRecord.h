#ifndef STAGEDSETRECORD_H
#define STAGEDSETRECORD_H

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The record of one staged file set, "set-1a2b3c4d" in the user's notes
// folder (see UserNotesFolder): a text file of whole lines, each on the
// disk before what it announces is done. While a set runs, its record
// stays locked, so that a repair leaves it to the set.
class StagedSetRecord
{
public:
    // Creates a record with a fresh tag in notesFolder, locked, whose first
    // line is on the disk before its name appears (where the file system
    // allows a file to be named after it is written).
    bool create(const QString &notesFolder);

    // Opens the record at path where it is a regular file of the user's
    // with one name, of a record's size, that nobody holds locked and whose
    // first line is a record's. Never waits.
    bool openExisting(const QString &path);

    bool isOpen() const { return file.isOpen(); }
    QString tag() const { return recordTag; }
    QString fileName() const { return recordPath; }

    // The whole lines after the first; a last line cut short is not one.
    QList<QByteArray> readLines();
    // Appends a whole line (after a line cut short, if any) and waits
    // until it is on the disk; false where it cannot, or where the record
    // would grow past the size a repair reads.
    bool append(const QByteArray &line);
    // Unlinked while still open and locked, so that no repair can take it
    // up in between; closes it.
    bool remove();
    void close() { file.close(); }

    // Whether fileName is a record's name; its tag if so.
    static bool isRecordName(const QString &fileName, QString *tag = nullptr);
    static QString namePrefix();
    // A fresh tag of eight hex digits.
    static QString freshTag();
    // The program's own word, carried by the work files of every set.
    static QString ownWord();

private:
    bool openNamed(const QString &folder);

    QFile file;
    QString recordTag;
    QString recordPath;
    qint64 wholeLinesEnd = 0;
};

#endif // STAGEDSETRECORD_H
