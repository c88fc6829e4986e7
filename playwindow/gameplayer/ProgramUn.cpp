/*
 * Holds the start-up, window creation and shut-down steps shared around the program's event loop.
 */
#include "playwindow/gameplayer/ProgramUn.h"

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/widgets/ScreenFit.h"
#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include <QApplication>

void InitProgram(const QString& Title) {
    SetApplicationTitle(Title);
    // Quitting is left to the program, so hiding or closing the last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    KeepWindowsOnScreen();
}

bool CreateProgramWindows(const std::function<void()>& Create) {
    bool created = false;
    // created turns true only after Create returns, so any exception that Guarded catches and
    // shows leaves it false.
    Guarded([&] {
        Create();
        created = true;
    });
    return created;
}

void EndProgram(TfrmGamePlayer& PlayWindow) {
    // Its destructor may not fail; SaveOptions shows a failure in one box.
    PlayWindow.SaveOptions();
}
