#ifndef LOCKWAITFEEDBACK_H
#define LOCKWAITFEEDBACK_H

// What the window does while a Save or Generate waits for the user's other
// copy of the program to finish writing into the same folder (a few
// seconds at most): it shows the wait cursor and stays drawn, so that a
// dialog or question that just closed over it is painted over at once,
// while clicks, keys and requests to close the window are not taken up
// until the wait is over.
namespace LockWaitFeedback {

// Has the file sets' lock report its waits to the window; once, at start.
void install();

} // namespace LockWaitFeedback

#endif // LOCKWAITFEEDBACK_H
