#ifndef SCRATCHDISPLAY_H
#define SCRATCHDISPLAY_H

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtTest>

#include <cstdio>

class QProcess;

// An X server of the test's own (Xvfb on a free display), for tests about
// what the screen really holds: offscreen rendering and QWidget::grab()
// paint the widgets anew and never see a window that was not repainted.
// Start it before the QApplication exists; the server stops with this
// object.
class ScratchDisplay
{
public:
    ScratchDisplay();
    ~ScratchDisplay();

    static constexpr const char *DefaultGeometry = "1600x1000x24";

    // Starts the server and points DISPLAY and the Qt platform at it.
    // Returns false (with why in errorString()) when it cannot start.
    bool start(const QString &screenGeometry = QLatin1String(DefaultGeometry));
    QString errorString() const { return error; }

private:
    QProcess *server;
    QString error;
};

// The main() of a test on a display of its own: the server first, then the
// application, then beforeTests (when given) and the test functions.
template <class TestClass>
int runOnScratchDisplay(int argc, char *argv[], void (*beforeTests)() = nullptr,
                        const QString &screenGeometry = QLatin1String(ScratchDisplay::DefaultGeometry))
{
    ScratchDisplay display;
    if (!display.start(screenGeometry)) {
        std::fprintf(stderr, "%s\n", qPrintable(display.errorString()));
        return 1;
    }
    QApplication app(argc, argv);
    if (beforeTests)
        beforeTests();
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

#endif // SCRATCHDISPLAY_H
