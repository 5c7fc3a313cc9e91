#include "LockWaitFeedback.h"

#include "OutputFolderLock.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace LockWaitFeedback {

namespace {

// A request to close a window (the window manager's close button) would ask
// its closing question in the middle of the Save or Generate that waits; it
// is turned down, as while a modal dialog is open. Such requests reach the
// native window first; a widget that closes itself (a tool tip) still may.
class CloseRefusal : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !watched->isWindowType())
            return false;
        event->ignore();
        return true;
    }
};

CloseRefusal *closeRefusal = nullptr;

void waitChanged(bool waiting)
{
    if (waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        closeRefusal = new CloseRefusal(qApp);
        qApp->installEventFilter(closeRefusal);
    } else {
        delete closeRefusal;
        closeRefusal = nullptr;
        QApplication::restoreOverrideCursor();
    }
}

// Paints, exposures and timers go on; the user's input stays queued until
// the wait is over.
void stillWaiting()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void install()
{
    OutputFolderLock::setWaitObserver(waitChanged);
    OutputFolderLock::setWhileWaiting(stillWaiting);
}

} // namespace LockWaitFeedback
