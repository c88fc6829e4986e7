#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Windows that fit the screen they are on: a form larger than the screen,
// or a screen scaled up, must not leave a window's title bar or status bar
// out of reach.

// The frame the window manager puts around Window: its own once it has one;
// before that, the frame of another window of the program that has one, or
// had one last (frames alike); none without a window manager.
QMargins FrameMargins(const QWidget& Window);

// The part of Window's screen that windows may take (without docks and
// panels).
QRect ScreenRoom(const QWidget& Window);

// The largest size Window may have with its frame on its screen.
QSize RoomForWindow(const QWidget& Window);

// Makes a top-level window fit its screen: no larger, frame included, than
// the room its screen has, with a minimum size that does not force it to
// be, and moved the least that puts its frame and title bar on the screen.
// A window that fits keeps its size and place. Maximised, full-screen and
// minimised windows are the window manager's.
void FitWindowToScreen(QWidget& Window);

// Puts the corner of Window's frame at Corner, where its frame is known or
// like another window's (see FrameMargins); otherwise Window is moved as Qt
// moves it.
void MoveFrameTo(QWidget& Window, const QPoint& Corner);

// Panel's minimum size: Wanted, less what the minimum size of its window
// would then need beyond the room its screen has, so that a large minimum
// shrinks the panel instead of pushing the window off the screen.
void SetMinimumSizeWithinScreen(QWidget& Panel, const QSize& Wanted);

// From now on every top-level window of the program fits its screen as it
// is shown, and again once the window manager has framed it, when its frame
// was not known before (see FitWindowToScreen).
void KeepWindowsOnScreen();
