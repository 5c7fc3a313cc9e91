#ifndef OTHERUSER_H
#define OTHERUSER_H

// Header only: the model tests, which link no test support library, use it too.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Another user on the same machine, for tests of what someone else can do
// to the user's files: "nobody". A test running as root (as in CI) acts as
// both users; any other user cannot become a second one.
//
// Everything runs in a child forked from the test process, which may have
// threads of its own: what the child does as the other user is meant to be
// plain calls of the system, with every name and byte prepared beforehand.
namespace OtherUser {

const uid_t Uid = 65534;
const gid_t Gid = 65534;

inline bool isAvailable()
{
    return ::geteuid() == 0;
}

// For good, in a child just forked: no way back to root.
inline bool become()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(Gid) == 0 && ::setuid(Uid) == 0 && ::geteuid() == Uid;
}

inline int waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs body as the other user in a child process and waits for it: 0 when
// body returned true, 1 when it returned false (or the user could not be
// become), -1 when the child was ended by a signal (a kill at a step).
// beforeBecoming runs in the child first, still as root (to set HOME, say).
inline int run(const std::function<bool()> &body, const std::function<void()> &beforeBecoming = nullptr)
{
    const pid_t child = ::fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        if (beforeBecoming)
            beforeBecoming();
        ::_exit(become() && body() ? 0 : 1);
    }
    return waitFor(child);
}

// A process of the other user that stays while this object lives, with
// whatever its set-up opened (a lock it holds, say).
class Presence
{
public:
    explicit Presence(const std::function<bool()> &setUp)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        if (::pipe(stay) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            stay[0] = stay[1] = -1;
            return;
        }
        child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(stay[1]);
            if (!become() || !setUp())
                ::_exit(1);
            const char done = 1;
            if (::write(ready[1], &done, 1) != 1)
                ::_exit(1);
            // Until the test closes its end.
            char ignored;
            while (::read(stay[0], &ignored, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stay[0]);
        stay[0] = -1;
        char done = 0;
        ssize_t got;
        while ((got = ::read(ready[0], &done, 1)) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
        isReady = child > 0 && got == 1;
    }
    ~Presence()
    {
        if (stay[1] >= 0)
            ::close(stay[1]);
        if (child > 0)
            waitFor(child);
    }
    Presence(const Presence &) = delete;
    Presence &operator=(const Presence &) = delete;

    // Whether the set-up was done and the process now waits.
    bool ready() const { return isReady; }

private:
    int stay[2] = {-1, -1};
    pid_t child = -1;
    bool isReady = false;
};

} // namespace OtherUser
#endif

#endif // OTHERUSER_H
