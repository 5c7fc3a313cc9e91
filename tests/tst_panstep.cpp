// How far the drawing really moves on the screen when it is panned: a drag
// carries it exactly with the pointer, however small the mouse's steps, and
// an arrow key moves it 2 x scale pixels its own way, press after press.
// Run on an X server of the test's own; the view's part of the window is
// read back from the server, so the test sees what the user sees, at window
// sizes whose viewports have odd and even widths and heights.
#include "KytoMCUPLL.h"
#include "PinGraphicsView.h"
#include "ScratchDisplay.h"
#include "SeriesPages.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The view's part of the window as the X server holds it, once every pan
// and paint asked for so far has reached the server.
QImage onScreen(PinGraphicsView *view)
{
    QWidget *window = view->window();
    const QRect area(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
    const auto grab = [&] {
        return window->screen()
            ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QCoreApplication::processEvents();
    QImage last = grab();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTest::qWait(10);
        const QImage now = grab();
        if (now == last)
            break;
        last = now;
    }
    return last;
}

// What the screen shows, and where the view itself says the scene's origin
// lies in the viewport.
struct Look {
    QImage image;
    QPointF origin;
};

Look look(PinGraphicsView *view)
{
    QImage image = onScreen(view);
    return {image, view->viewportTransform().map(QPointF(0, 0))};
}

// How many pixels of the common part differ when the second picture is
// the first one shifted.
int mismatches(const QImage &before, const QImage &after, QPoint shift, int *common)
{
    const QRect overlap = before.rect() & after.rect().translated(-shift);
    *common = overlap.width() * overlap.height();
    int count = 0;
    for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const QRgb *to = reinterpret_cast<const QRgb *>(after.constScanLine(y + shift.y()));
        for (int x = overlap.left(); x <= overlap.right(); ++x)
            count += from[x] != to[x + shift.x()];
    }
    return count;
}

// How far the picture moved from one grab to the next: the shift, within
// a few pixels of the view's own word, under which the two agree on what
// they have in common. Antialiased edges repainted beside a scrolled part
// may differ by a shade, so "agree" means all but a trace, where any other
// shift differs plainly. Nothing when no shift there stands out.
std::optional<QPoint> movedOnScreen(const Look &before, const Look &after)
{
    const QPoint guess = (after.origin - before.origin).toPoint();
    QPoint best;
    int fewest = -1;
    int runnerUp = -1;
    int common = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint shift = guess + QPoint(dx, dy);
            int area = 0;
            const int count = mismatches(before.image, after.image, shift, &area);
            if (fewest < 0 || count < fewest) {
                runnerUp = fewest;
                fewest = count;
                best = shift;
                common = area;
            } else if (runnerUp < 0 || count < runnerUp) {
                runnerUp = count;
            }
        }
    }
    if (fewest > common / 100 || runnerUp < 5 * fewest + common / 200)
        return std::nullopt;
    return best;
}

// A point of the viewport over the bare drawing near its middle: a press
// there starts a drag.
QPoint bareDrawing(PinGraphicsView *view)
{
    const QPoint middle = view->viewport()->rect().center();
    for (int ring = 0; ring < 100; ring += 3) {
        for (const QPoint offset : {QPoint(ring, 0), QPoint(-ring, 0), QPoint(0, ring), QPoint(0, -ring)}) {
            QGraphicsItem *item = view->scene()->itemAt(view->mapToScene(middle + offset), view->transform());
            if (item && qgraphicsitem_cast<QGraphicsPixmapItem *>(item))
                return middle + offset;
        }
    }
    return QPoint(-1, -1);
}

QString text(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// The move along a way and across it.
int along(QPoint move, QPoint way)
{
    return move.x() * way.x() + move.y() * way.y();
}
int across(QPoint move, QPoint way)
{
    return move.x() * way.y() + move.y() * way.x();
}

const struct Arrow {
    Qt::Key key;
    const char *name;
    QPoint way;
} arrows[] = {{Qt::Key_Left, "Left", {-1, 0}},
              {Qt::Key_Right, "Right", {1, 0}},
              {Qt::Key_Up, "Up", {0, -1}},
              {Qt::Key_Down, "Down", {0, 1}}};

} // namespace

class TestPanStep : public QObject
{
    Q_OBJECT

    std::unique_ptr<KytoMCUPLL> page;
    PinGraphicsView *view = nullptr;

    QWindow *window() const { return page->windowHandle(); }
    QPoint inWindow(QPoint inViewport) const { return view->viewport()->mapTo(page.get(), inViewport); }

    // The page zoomed by the given steps, sized so that its viewport is
    // exactly the given size, and scrolled to the middle of the drawing with
    // room to pan every way.
    bool prepare(QSize viewport, int zoomSteps)
    {
        view->zoomReset();
        for (int step = 0; step < qAbs(zoomSteps); ++step)
            zoomSteps > 0 ? view->zoomIn() : view->zoomOut();
        // The window's size less the viewport's is its frame and scroll bars.
        for (int attempt = 0; attempt < 3 && view->viewport()->size() != viewport; ++attempt) {
            page->resize(page->size() + viewport - view->viewport()->size());
            if (!QTest::qWaitFor([&] { return view->viewport()->size() == viewport; }, 2000))
                break;
        }
        if (view->viewport()->size() != viewport) {
            qWarning("viewport %dx%d", view->viewport()->width(), view->viewport()->height());
            return false;
        }
        for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
            // A pan goes up to 35 px from the middle and back again.
            if (bar->maximum() - bar->minimum() < 80) {
                qWarning("too little room to pan: %d..%d", bar->minimum(), bar->maximum());
                return false;
            }
            bar->setValue((bar->minimum() + bar->maximum()) / 2);
        }
        // A click on the bare drawing gives the view the keys, as a user's.
        const QPoint bare = bareDrawing(view);
        if (bare.x() < 0)
            return false;
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, inWindow(bare));
        return view->hasFocus();
    }

    // Drags the bare drawing the given steps of the pointer.
    bool drag(QPoint step, int steps)
    {
        QPoint at = inWindow(bareDrawing(view));
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
        if (!view->isDragging())
            return false;
        for (int i = 0; i < steps; ++i) {
            at += step;
            QTest::mouseMove(window(), at);
            // Each mouse event is painted before the next, as on a desktop.
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }

    static void table()
    {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("zoomSteps");
        const struct {
            const char *name;
            QSize viewport;
        } sizes[] = {{"even", {700, 450}}, {"odd", {701, 451}}, {"odd width", {833, 518}}, {"odd height", {640, 517}}};
        const struct {
            const char *name;
            int steps;
        } zooms[] = {{"zoomed in 15 steps", 15}, {"zoomed out 3 steps", -3}};
        for (const auto &zoom : zooms) {
            for (const auto &size : sizes) {
                QTest::addRow("%s, %s %dx%d", zoom.name, size.name, size.viewport.width(), size.viewport.height())
                    << size.viewport << zoom.steps;
            }
        }
    }

private slots:
    void initTestCase()
    {
        UserDialogs::setTestMode(true);
        page.reset(SeriesPages::createPage(QStringLiteral("KytoR640PLL")));
        QVERIFY(page);
        view = page->view;
        page->resize(900, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // No window manager hands the focus out: the window asks for it.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }

    void cleanupTestCase() { page.reset(); }

    void eachArrowMovesTwiceTheScaleAndItsOppositeMovesBack_data() { table(); }
    void eachArrowMovesTwiceTheScaleAndItsOppositeMovesBack()
    {
        QFETCH(QSize, viewport);
        QFETCH(int, zoomSteps);
        QVERIFY(prepare(viewport, zoomSteps));
        const double perPress = 2 * view->currentScaleFactor();
        const int presses = 12;
        // Left then Right, Up then Down: each pair ends where it began.
        for (int pair = 0; pair < 2; ++pair) {
            const Look start = look(view);
            Look last = start;
            for (const Arrow *arrow : {&arrows[2 * pair], &arrows[2 * pair + 1]}) {
                for (int i = 0; i < presses; ++i)
                    QTest::keyClick(window(), arrow->key);
                const Look now = look(view);
                const std::optional<QPoint> moved = movedOnScreen(last, now);
                QVERIFY2(moved, qPrintable(QStringLiteral("%1 x%2: the screen does not show the drawing where the view has it")
                                               .arg(QLatin1String(arrow->name)).arg(presses)));
                QVERIFY2(qAbs(along(*moved, arrow->way) - presses * perPress) <= 1 && across(*moved, arrow->way) == 0,
                         qPrintable(QStringLiteral("%1 x%2 moved the drawing %3, not %4 px its own way")
                                        .arg(QLatin1String(arrow->name)).arg(presses)
                                        .arg(text(*moved)).arg(presses * perPress)));
                last = now;
            }
            const std::optional<QPoint> away = movedOnScreen(start, last);
            QVERIFY2(away && qAbs(away->x()) <= 1 && qAbs(away->y()) <= 1,
                     qPrintable(QStringLiteral("%1 and %2 x%3 left the drawing %4 from where it was")
                                    .arg(QLatin1String(arrows[2 * pair].name), QLatin1String(arrows[2 * pair + 1].name))
                                    .arg(presses).arg(away ? text(*away) : QStringLiteral("somewhere else"))));
        }
    }

    void dragCarriesTheDrawingWithThePointer_data() { table(); }
    void dragCarriesTheDrawingWithThePointer()
    {
        QFETCH(QSize, viewport);
        QFETCH(int, zoomSteps);
        QVERIFY(prepare(viewport, zoomSteps));
        // 30 px in the smallest steps a mouse makes, 35 px in quick ones;
        // each way in turn, so the drawing ends near where it began.
        const struct {
            int length;
            int count;
        } strokes[] = {{1, 30}, {7, 5}};
        Look last = look(view);
        for (const auto &stroke : strokes) {
            for (const Arrow &arrow : arrows) {
                const QPoint pointer = arrow.way * stroke.length * stroke.count;
                QVERIFY2(drag(arrow.way * stroke.length, stroke.count),
                         "a press on the bare drawing must start a drag");
                const Look now = look(view);
                const std::optional<QPoint> moved = movedOnScreen(last, now);
                last = now;
                QVERIFY2(moved, qPrintable(QStringLiteral("drag %1: the screen does not show the drawing where the view has it")
                                               .arg(text(pointer))));
                QVERIFY2(qAbs(along(*moved - pointer, arrow.way)) <= 1 && across(*moved, arrow.way) == 0,
                         qPrintable(QStringLiteral("the pointer moved %1 in %2 events, the drawing %3")
                                        .arg(text(pointer)).arg(stroke.count).arg(text(*moved))));
            }
        }
    }
};

int main(int argc, char *argv[])
{
    return runOnScratchDisplay<TestPanStep>(argc, argv, SeriesPages::silenceOffscreenSizeHints);
}

#include "tst_panstep.moc"
