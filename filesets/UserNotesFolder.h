#ifndef USERNOTESFOLDER_H
#define USERNOTESFOLDER_H

#include <QString>

// The folder of the user's own in which file sets keep their records and
// locks: "file-sets" under the application data location, made with room
// for the user alone (every folder on the way that it makes is 0700,
// whatever the umask). Only what lies there is ever read back as a set's
// record, so it is used only while nobody else can have put anything in
// it: a folder (not a link) of the user's that nobody else may write,
// inside folders that nobody else may rename things in. A folder above it
// that the user's private group may write (a group of the user's with no
// other member, as many systems give every user) still counts as the
// user's alone.
namespace UserNotesFolder {

// Its path, made where missing; empty where it fails the check (then sets
// run without a record or a lock).
QString path();

} // namespace UserNotesFolder

#endif // USERNOTESFOLDER_H
