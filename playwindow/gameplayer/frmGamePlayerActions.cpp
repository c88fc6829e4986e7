// The play window's game, timer and help actions.

#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include "engine/genlib/GenLibUn.h"
#include "platform/core/Guard.h"
#include "playwindow/about/frmAboutUn.h"
#include "playwindow/gameplayer/PlayHelpTextsUn.h"
#include "playwindow/options/frmPlayOptionsUn.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int HelpContentsContext = 2;
constexpr int PlayerHelpContext = 19;

} // namespace

// The wanted state comes from the option, or from the game's own preference for toDefault. A
// restart happens only when forced or when the wish changed, and then only once confirmed. If the
// user declines, FTimerInUse keeps its old value while FTimerWanted still takes the new one, so
// the same option does not ask again until it changes.
void TfrmGamePlayer::ApplyTimerOption(bool force) {
    const bool previous = FTimerWanted;
    switch (TimerChoice(Options().Timer())) {
    case toAlwaysOn:
        FTimerWanted = true;
        break;
    case toAlwaysOff:
        FTimerWanted = false;
        break;
    case toDefault:
        FTimerWanted = FPlayer->GamePreferences()->GetUseTimer();
        break;
    }
    if ((force || FTimerWanted != previous) && ConfirmTimerRestart(FTimerWanted)) {
        FTimerInUse = FTimerWanted;
        ApplyTimer();
    }
    actUseTimer->setChecked(FTimerInUse);
    ShowTimerState();
}

// With no game under way there is nothing to lose, so the answer is yes without asking.
bool TfrmGamePlayer::ConfirmTimerRestart(bool turningOn) {
    if (!FPlayer->IsGameUnderway())
        return true;
    if (turningOn) {
        ShowHelpNow(hiTimerOnQuestion);
        return ConfirmMessage(sTimerOnQuestion);
    }
    ShowHelpNow(hiTimerOffQuestion);
    return ConfirmMessage(sTimerOffQuestion);
}

// Every change of the timer restarts the game, which is why each caller asks first when a game is
// under way.
void TfrmGamePlayer::ApplyTimer() {
    tlbUseTimer->setChecked(FTimerInUse);
    FPlayer->SetTimed(FTimerInUse);
    FPlayer->RestartGame();
}

void TfrmGamePlayer::actUseTimerExecute() {
    // The button toggles its check itself; the game decides it.
    actUseTimer->setChecked(FTimerInUse);
    // The question is about the opposite of the present state. A refusal leaves the check as
    // restored above.
    if (!ConfirmTimerRestart(!FTimerInUse))
        return;
    FTimerInUse = !FTimerInUse;
    actUseTimer->setChecked(FTimerInUse);
    ShowHelpNow(FTimerInUse ? hiTimerOn : hiTimerOff);
    ApplyTimer();
}

void TfrmGamePlayer::actRestartPuzzleExecute() {
    ShowHelpNow(hiRestartPuzzle);
    if (!ConfirmMessage(QStringLiteral("Restart the puzzle?")))
        return;
    FPlayer->RestartGame();
    ResetHints();
    // With force false, a second restart follows only if the timer option now asks for a different
    // state.
    ApplyTimerOption(false);
}

void TfrmGamePlayer::actShowOptionsExecute() {
    ShowHelpNow(hiOptions);
    if (!FOptionsDialog->Execute())
        return;
    // The scheme goes onto the game before UpdateTitle, because UpdateTitle reads the game's
    // colour preferences for the title blocks.
    ApplyColourScheme();
    UpdateTitle();
    SetScreenModeFromOptions();
    ApplyLayoutOptions();
    ApplyTimerOption(false);
}

// A game under way is given up only when the user says so; the question's
// help shows first.
bool TfrmGamePlayer::MayGiveUp(int QuestionHelp) {
    if (!FPlayer->IsGameUnderway())
        return true;
    ShowHelpNow(QuestionHelp);
    return ConfirmMessage(QStringLiteral("Give up the game now?"));
}

void TfrmGamePlayer::actGiveUpExecute() {
    if (!MayGiveUp(hiGiveUpQuestion))
        return;
    GiveUpRevealingAll();
    EnableGameActions(false);
    ShowHelpNow(hiGivenUp);
}

// Each word revealed is marked as it is reported; the list's selection, each
// change of which costs the whole selection, takes them all at the end.
void TfrmGamePlayer::GiveUpRevealingAll() {
    // While the flag is set, PlayerWordFound marks words without touching the list's selection. On
    // a failure the flag is cleared and the marks so far are shown before the error goes on, so
    // the flag never stays set.
    FMarkingAsOneChange = true;
    try {
        FPlayer->GiveUp(true);
    } catch (...) {
        FMarkingAsOneChange = false;
        ShowWordMarks();
        throw;
    }
    FMarkingAsOneChange = false;
    ShowWordMarks();
}

void TfrmGamePlayer::actCloseExecute() {
    if (!MayGiveUp(hiCloseQuestion))
        return;
    // Closing gives up without revealing the words and leaves the empty board before the window
    // closes.
    ClearHelpQueue();
    FPlayer->GiveUp(false);
    ShowNoGame();
    close();
}

void TfrmGamePlayer::actHideFoundWordsExecute() {
    FPlayer->SetHideFoundWords(true);
    actHideFoundWords->setVisible(false);
    actShowFoundWords->setVisible(true);
    ShowHelpNow(hiHideFoundWords);
}

void TfrmGamePlayer::actShowFoundWordsExecute() {
    FPlayer->SetHideFoundWords(false);
    actShowFoundWords->setVisible(false);
    actHideFoundWords->setVisible(true);
    ShowHelpNow(hiShowFoundWords);
}

void TfrmGamePlayer::actPauseExecute() {
    actPause->setVisible(false);
    actContinue->setVisible(true);
    FPlayer->hide();
    pnlPause->show();
    // All game actions are disabled, then Continue alone is enabled again, so it is the only game
    // action left while paused.
    EnableGameActions(false);
    actContinue->setEnabled(true);
    FPlayer->PauseGame();
    FPaused = true;
    ShowTimerState();
    ShowHelpNow(hiPaused);
}

void TfrmGamePlayer::actContinueExecute() {
    actPause->setVisible(true);
    actContinue->setVisible(false);
    pnlPause->hide();
    // Actions are enabled before the grid shows again and the game continues.
    EnableGameActions(true);
    FPlayer->show();
    FPlayer->ContinueGame();
    FPaused = false;
    ShowTimerState();
    ShowHelpNow(hiContinued);
}

void TfrmGamePlayer::actAboutExecute() {
    TfrmAboutDesigner about(this);
    about.ShowAbout();
}

// The two help-file actions follow availability; the help panel actions do not.
void TfrmGamePlayer::SetHelpAvailable(bool available) {
    FHelpAvailable = available;
    actHelpContents->setEnabled(available);
    actHelpPlayer->setEnabled(available);
}

void TfrmGamePlayer::actHelpContentsExecute() {
    ShowHelpFile(HelpContentsContext);
}

void TfrmGamePlayer::actHelpPlayerExecute() {
    ShowHelpFile(PlayerHelpContext);
}

// The help document beside the program, at a context.
void TfrmGamePlayer::ShowHelpFile(int context) {
    services().ShowHelp(HelpFileBesideProgram(), context);
}

void TfrmGamePlayer::actShowHelpExecute() {
    pnlHelp->show();
    actShowHelp->setVisible(false);
    actHideHelp->setVisible(true);
}

void TfrmGamePlayer::actHideHelpExecute() {
    pnlHelp->hide();
    actHideHelp->setVisible(false);
    actShowHelp->setVisible(true);
}

void TfrmGamePlayer::SaveOptions() {
    // Guarded shows a failure to save in a box instead of letting it escape; EndProgram relies on
    // this.
    Guarded([&] { FOptionsDialog->SaveIfAutoSave(); });
}
