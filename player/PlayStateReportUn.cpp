/*
 * Writes a JSON report of the windows' state to a file named by an environment variable, for
 * outside tests to read. The report object filters every event of the application; shows, hides,
 * moves, resizes, mouse releases and the play window's first grid paint each schedule a write.
 * Events in one pass of the event loop share a single write. Each write builds a compact snapshot
 * of both windows, the grid, the play controls, the message boxes seen and the visible tool tip,
 * and replaces the file only when the bytes differ from the last ones written.
 */
#include "player/PlayStateReportUn.h"

#include "engine/puzzle/GlyphtrovePlayerUn.h"
#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QSaveFile>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QWidget>

namespace {

QJsonObject WindowState(const QWidget* Window) {
    // For a top-level window, geometry() is its inner area without the window system's frame.
    const QRect area = Window->geometry();
    return {{"visible", Window->isVisible()},
            {"x", area.x()},
            {"y", area.y()},
            {"width", area.width()},
            {"height", area.height()}};
}

// A control's place in its window.
QJsonObject PlaceInWindow(const QWidget* Control) {
    // The offset of the control from its window's inner corner, through every parent between them.
    const QPoint origin = Control->mapTo(Control->window(), QPoint(0, 0));
    return {{"visible", Control->isVisible()},
            {"x", origin.x()},
            {"y", origin.y()},
            {"width", Control->width()},
            {"height", Control->height()}};
}

// What the play window shows around the puzzle: the game panel, a tool bar
// button, the clock's box and the status bar's panels or message.
QJsonObject PlayControlsState(const TfrmGamePlayer& Window) {
    QJsonArray panels;
    // Reads status panels 0 to 5 by index, in order.
    for (int i = 0; i < 6; ++i)
        panels.append(Window.StatusPanel(i)->isVisible());
    return {
        {"gamePanel", PlaceInWindow(Window.Player()->parentWidget())},
        {"restartButton", PlaceInWindow(Window.tbMain->widgetForAction(Window.actRestartPuzzle))},
        {"timerPanel", PlaceInWindow(Window.pnlTimer)},
        {"timerBox", PlaceInWindow(Window.txtTimer)},
        {"statusPanels", panels},
        {"statusMessage", Window.sbrInfo->currentMessage()},
        {"flashing", Window.Flashing()}};
}

// Left, top, right, bottom, in that order.
QJsonArray RectArray(const TRect& Rect) {
    return {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
}

// The grid's place in its window, its first and last cells in the grid's
// own pixels, and the words found so far.
QJsonObject GridState(const TGlyphtrovePlayer* Grid) {
    // A word is listed when its text counts as found, so the list keeps the grid's word order.
    QJsonArray found;
    for (int i = 0; i < Grid->GetWordCount(); ++i)
        if (Grid->IsWordFound(Grid->GetWordText(i)))
            found.append(Grid->GetWordText(i));
    const QPoint origin = Grid->mapTo(Grid->window(), QPoint(0, 0));
    return {{"visible", Grid->isVisible()},
            {"x", origin.x()},
            {"y", origin.y()},
            {"columns", Grid->ColCount()},
            {"rows", Grid->RowCount()},
            {"firstCell", RectArray(Grid->CellRect(0, 0))},
            {"lastCell", RectArray(Grid->CellRect(Grid->ColCount() - 1, Grid->RowCount() - 1))},
            {"words", Grid->GetWordCount()},
            {"found", found}};
}

} // namespace

// Returns null when the variable is unset or empty, so no report exists and nothing is filtered;
// otherwise a report that writes to that file.
TPlayStateReport* TPlayStateReport::CreateFromEnvironment(QWidget* StartWindow,
                                                          QWidget* PlayWindow) {
    const QString fileName = qEnvironmentVariable("GLYPHTROVE_STATE_FILE");
    if (fileName.isEmpty())
        return nullptr;
    return new TPlayStateReport(fileName, StartWindow, PlayWindow);
}

TPlayStateReport::TPlayStateReport(const QString& FileName, QWidget* StartWindow,
                                   QWidget* PlayWindow)
    : FFileName(FileName), FStartWindow(StartWindow), FPlayWindow(PlayWindow) {
    // Installed on the application, the filter sees the events of every object, not only these two
    // windows.
    qApp->installEventFilter(this);
}

TPlayStateReport::~TPlayStateReport() {
    // Removed here so the application never calls the filter of a destroyed report.
    qApp->removeEventFilter(this);
}

bool TPlayStateReport::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Each show of a message box adds a line, so a box shown twice is listed twice.
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            FMessageBoxes.append(box->windowTitle() + ": " + box->text());
        ScheduleWrite();
        break;
    case QEvent::Paint:
        // Only the first paint of a grid inside the play window is timed; a zero timestamp means
        // no paint has been seen yet.
        if (FFirstGridPaint == 0 && dynamic_cast<TGlyphtrovePlayer*>(watched) &&
            static_cast<QWidget*>(watched)->window() == FPlayWindow) {
            FFirstGridPaint = QDateTime::currentMSecsSinceEpoch();
            ScheduleWrite();
        }
        break;
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::MouseButtonRelease:
        ScheduleWrite();
        break;
    default:
        break;
    }
    // Returning false lets every event go on to its object unchanged.
    return false;
}

void TPlayStateReport::ScheduleWrite() {
    // Many events in one turn of the event loop lead to one snapshot: the flag stays set until the
    // queued write runs.
    if (FWriteScheduled)
        return;
    FWriteScheduled = true;
    // With the report as context, the queued write is dropped if the report is destroyed first.
    QTimer::singleShot(0, this, [this] { Write(); });
}

QByteArray TPlayStateReport::Snapshot() const {
    QJsonObject state{{"startWindow", WindowState(FStartWindow)},
                      {"playWindow", WindowState(FPlayWindow)},
                      {"messageBoxes", QJsonArray::fromStringList(FMessageBoxes)},
                      {"gridPaintedAt", FFirstGridPaint}};
    // The grid and playControls keys appear only when a grid child exists and the play window is
    // the game player.
    if (const auto* grid = FPlayWindow->findChild<TGlyphtrovePlayer*>())
        state["grid"] = GridState(grid);
    if (const auto* window = dynamic_cast<const TfrmGamePlayer*>(FPlayWindow))
        state["playControls"] = PlayControlsState(*window);
    // An empty string when no tool tip is shown, so the key is always present.
    state["toolTip"] = QToolTip::isVisible() ? QToolTip::text() : QString();
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

void TPlayStateReport::Write() {
    // Cleared before the snapshot so that events raised while writing schedule another write.
    FWriteScheduled = false;
    const QByteArray state = Snapshot();
    // Compact JSON makes equal states give equal bytes, and an unchanged state is not written
    // again.
    if (state == FWritten)
        return;
    // Whole or not at all, so a reader never sees half a report. A failure
    // goes to the test's log, not into a message box the report would see.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(state) != state.size() || !file.commit()) {
        qWarning("Cannot write the state report %s", qPrintable(FFileName));
        return;
    }
    // Updated only after a successful commit, so a failed write is tried again at the next event
    // even if the state has not changed.
    FWritten = state;
}
