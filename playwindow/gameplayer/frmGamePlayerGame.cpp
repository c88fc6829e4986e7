// What the play window shows of the game: the status bar, the title, the
// clock and the word list, kept up to date from the puzzle control's events.

#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include "engine/genlib/DrawTextUn.h"
#include "platform/values/Format.h"
#include "platform/values/Rounding.h"
#include "playwindow/controls/StaticListBoxUn.h"
#include "playwindow/controls/TitleBlockUn.h"
#include "playwindow/gameplayer/PlayHelpTextsUn.h"
#include "playwindow/options/frmPlayOptionsUn.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace {

// The time of day of a clock value as "hh:nn:ss" (none below zero).
QString ClockText(TDateTime Time) {
    // Milliseconds below zero become 0, then the value is turned into seconds and wrapped to one
    // day. For example, 3,723,000 ms gives 3723 s, shown as "01:02:03".
    const int64_t seconds = std::max<int64_t>(DateTimeToMSecs(Time), 0) / 1000 % 86400;
    return QString::asprintf("%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                             int(seconds % 60));
}

} // namespace

void TfrmGamePlayer::UpdateStatusBar() {
    const int total = FPlayer->GetWordCount();
    // found is the total less FPlayer->FoundWords(), taken as it stands.
    const int found = total - FPlayer->FoundWords();
    StatusPanel(1)->setText(QString::number(total));
    StatusPanel(3)->setText(QString::number(found));
    // An empty game, with total and found both 0, shows "no words" rather than dividing by a zero
    // total.
    StatusPanel(4)->setText(found <= 0
                                ? QStringLiteral("no words")
                                : Format("%d%% Completed", RoundHalfEven(100 * found, total)));
}

// The caption is built as "Title, Description by Author", and each added part appears only when it
// is not empty. All three title blocks take the new-word background and foreground.
void TfrmGamePlayer::UpdateTitle() {
    const TWordGameProperties& properties = *FPlayer->GamePreferences();
    QString text = properties.GetGameTitle();
    if (!properties.GetGameDescription().isEmpty())
        text = Format("%s, %s", text, properties.GetGameDescription());
    if (!properties.GetGameAuthor().isEmpty())
        text = Format("%s by %s", text, properties.GetGameAuthor());
    tbPuzzleTitle->SetCaption(text);
    const TWordGameColourPreferences& colours = *properties.ColourPreferences();
    for (TTitleBlock* block : {tbPuzzleTitle, tbWordList, tbHelp}) {
        block->SetColour(colours.GetNewWordBackground());
        TFont font = block->Font();
        font.SetColor(colours.GetNewWordForeground());
        block->SetFont(font);
    }
}

void TfrmGamePlayer::ApplyColourScheme() {
    // A chosen scheme is applied to the game only when the default scheme is off and one exists.
    // The list box then takes its colours from the game's preferences either way.
    if (!Options().UseDefaultScheme() && Options().ColourScheme())
        FPlayer->ApplyColourScheme(*Options().ColourScheme(), true);
    const TWordGameColourPreferences& colours = *FPlayer->GamePreferences()->ColourPreferences();
    lbxWords->SetColor(colours.GetHighlightedBackground());
    TFont font = lbxWords->Font();
    font.SetColor(colours.GetHighlightedForeground());
    lbxWords->SetFont(font);
    // The items are owner-drawn and read the colours as they are painted, so the list is
    // repainted.
    lbxWords->viewport()->update();
}

void TfrmGamePlayer::ApplyLayoutOptions() {
    sbrInfo->setVisible(Options().ShowStatusbar());
    pnlToolbar->setVisible(Options().ShowToolbar());
    tbPuzzleTitle->setVisible(Options().ShowTitle());
    tbWordList->setVisible(Options().ShowWordList());
    // The grid is refitted after the bars change visibility, so it takes the space they free or
    // claim.
    FitGridAroundBars();
}

void TfrmGamePlayer::EnableGameActions(bool on) {
    // Hints need some left, Pause and Continue need the timer, and Give Up needs the game to allow
    // it.
    actShowHint->setEnabled(on && FHintsLeft > 0);
    actHideFoundWords->setEnabled(on);
    actShowFoundWords->setEnabled(on);
    actUseTimer->setEnabled(on);
    actPause->setEnabled(on && FTimerInUse);
    actContinue->setEnabled(on && FTimerInUse);
    actGiveUp->setEnabled(on && FPlayer->GamePreferences()->GetCanGiveIn());
}

void TfrmGamePlayer::ShowTimerState() {
    if (FPaused)
        lblTime->setText(QStringLiteral("Paused at"));
    else if (FPlayer->CountDown())
        lblTime->setText(QStringLiteral("Time left"));
    else
        lblTime->setText(QStringLiteral("Elapsed time"));
    tbnTimer->setVisible(FTimerInUse);
    pnlTimer->setVisible(FTimerInUse);
    actPause->setVisible(FTimerInUse && !FPaused);
    actContinue->setVisible(FTimerInUse && FPaused);
}

void TfrmGamePlayer::PlayerWordAdded(const QString& word) {
    // During a load the words are gathered and put into the list in one step by FillLoadedWords.
    // At other times each word is inserted at the index the list box returns, so the marks stay in
    // step with the items.
    if (FLoadingWords) {
        FLoadedWords.append(word);
        return;
    }
    FWordMarks.Insert(lbxWords->Items().Add(word), word);
}

void TfrmGamePlayer::ClearWordList() {
    lbxWords->Items().Clear();
    FWordMarks.Reset({});
}

// Called from both OpenGame and PlayerGameStarted; the flag makes whichever comes second do
// nothing.
void TfrmGamePlayer::FillLoadedWords() {
    if (!FLoadingWords)
        return;
    FLoadingWords = false;
    lbxWords->Items().SetLines(FLoadedWords);
    FLoadedWords.clear();
    // The marks are rebuilt from the list's own lines, so their indexes match the items as stored.
    FWordMarks.Reset(lbxWords->Items().Lines());
}

void TfrmGamePlayer::PlayerMouseDown() {
    ShowHelpNow(hiGridPress);
}

void TfrmGamePlayer::PlayerMouseMove() {
    // Queued only when it is not already shown, so each move of the mouse does not queue it again.
    if (FHelpShown != hiGridMove)
        QueueHelp(hiGridMove);
}

void TfrmGamePlayer::PlayerWordFound(const QString& word) {
    // ItemOf prefers an unmarked item, so a word listed twice marks its items in turn. An unknown
    // word, -1, is reported as not found.
    const int index = FWordMarks.ItemOf(word);
    if (index < 0) {
        ShowHelpNowFmt(hiWordNotFound, word);
        return;
    }
    FWordMarks.SetMarked(index, true);
    // During a give-up the selection is left to ShowWordMarks at the end.
    if (!FMarkingAsOneChange)
        lbxWords->SetSelected(index, true);
    lbxWords->viewport()->update();
    UpdateStatusBar();
    ShowHelpNowFmt(hiWordFound, word);
}

void TfrmGamePlayer::PlayerWordNotFound(const QString& text) {
    ShowHelpNowFmt(hiWordNotFound, text);
}

void TfrmGamePlayer::PlayerTimer(TDateTime time) {
    txtTimer->setText(ClockText(time));
}

// A start ends the flash going on: the new game's cells show their own
// colours, and its hints start afresh.
void TfrmGamePlayer::PlayerGameStarted() {
    // Filling comes first, so the marks cover the loaded list before they are cleared.
    FillLoadedWords();
    EndFlash();
    UnmarkAllWords();
    UpdateStatusBar();
    // The clock starts from the new game's own time, before its first tick.
    PlayerTimer(FPlayer->CountDown() ? FPlayer->TimeLeft() : TDateTime(0));
    LeavePause();
    EnableGameActions(true);
}

// The grid shows again and the clock tells the time, not the pause.
void TfrmGamePlayer::LeavePause() {
    FPaused = false;
    pnlPause->hide();
    FPlayer->show();
    ShowTimerState();
}

void TfrmGamePlayer::PlayerGameStateChange(TWordGameStateType state) {
    // Any state other than in progress ends the game.
    if (state == wgsInProgress)
        return;
    EnableGameActions(false);
    ShowEndOfGame(state);
}

bool TfrmGamePlayer::IsItemMarked(int index) const {
    return FWordMarks.Marked(index);
}

void TfrmGamePlayer::UnmarkAllWords() {
    FWordMarks.UnmarkAll();
    ShowWordMarks();
}

void TfrmGamePlayer::ShowWordMarks() {
    // The whole selection is replaced in one change, from the runs of marked items.
    lbxWords->SelectOnly(FWordMarks.MarkedRuns());
    lbxWords->viewport()->update();
}

// A found word in the Dummy Word colour, small and struck out; any other in
// the Highlighted colour, larger and bold.
TFont TfrmGamePlayer::WordItemFont(int index) const {
    const TWordGameColourPreferences& colours = *FPlayer->GamePreferences()->ColourPreferences();
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    // Marked items use 8-point type and the rest 10-point bold, so lbxWordsMeasureItem gives the
    // two kinds different heights.
    if (IsItemMarked(index)) {
        font.SetSize(8);
        font.SetStrikeOut(true);
        font.SetColor(colours.GetDummyWordForeground());
    } else {
        font.SetSize(10);
        font.SetBold(true);
        font.SetColor(colours.GetHighlightedForeground());
    }
    return font;
}

void TfrmGamePlayer::lbxWordsDrawItem(int index, const TRect& rect) {
    TCanvas& canvas = lbxWords->Canvas();
    canvas.Brush().SetColor(
        FPlayer->GamePreferences()->ColourPreferences()->GetHighlightedBackground());
    canvas.Font() = WordItemFont(index);
    // Each item is painted on the highlighted background in the font its mark chooses.
    DrawTextInRect(canvas, rect, lbxWords->Items()[index], 1, 0);
}

void TfrmGamePlayer::lbxWordsMeasureItem(int index, int& height) {
    TCanvas& canvas = lbxWords->Canvas();
    canvas.Font() = WordItemFont(index);
    // The height is the text's height plus 2 pixels, measured in the same font that
    // lbxWordsDrawItem uses.
    height = canvas.TextHeight(lbxWords->Items()[index]) + 2;
}
