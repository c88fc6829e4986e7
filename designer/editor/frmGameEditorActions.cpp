// The editor window's actions and the reports they end with.

#include "designer/editor/EditorTextsUn.h"
#include "designer/editor/frmGameEditorUn.h"
#include "engine/genlib/GenLibUn.h"
#include "platform/widgets/ListBox.h"
#include "playwindow/about/frmAboutUn.h"

#include <QAction>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QWidget>

namespace {

const QString HelpFileName = QStringLiteral("Glyphtrove.hlp");
// Contexts of the help file.
constexpr int HelpContentsContext = 2;
constexpr int HowToUseContext = 10;
constexpr int TutorialContext = 14;

} // namespace

// Clearing FFileName means the next Save Game falls through to Save Game As, since
// actSaveGameExecute writes directly only when a file name is set. UpdateWordCount runs after the
// list is emptied, so Show All Words and Find Word end up disabled.
void TfrmGameEditor::ClearGame() {
    ClearWordList();
    FGame->ClearGrid();
    UpdateWordCount();
    FFileName.clear();
}

// The question is asked only when there are words and unsaved changes; an empty list or an
// unmodified game is cleared at once. The help text goes up before the question so it explains the
// dialog.
void TfrmGameEditor::actResetGameExecute() {
    ShowHelpId(hiClearPuzzleQuestion);
    if (lbxWords->count() > 0 && FGame->Modified() &&
        !ConfirmMessage(QStringLiteral("Delete all words and clear the game?")))
        return;
    ClearGame();
    SetLastAction(1);
    // An emptied game is not worth a save question, as the cleared mark says.
    FGame->ClearModified();
    ClearModifiedMark();
}

// The page setup dialog is run through services().ExecModal on a QPrinter local to this call; the
// action is hidden in CreateActions, so only code that triggers it directly reaches here.
void TfrmGameEditor::actPrinterSetupExecute() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    services().ExecModal(dialog);
    SetLastAction(9);
}

void TfrmGameEditor::actHideEditorExecute() {
    hide();
}

// The status bar is repainted so the report from SetLastAction is drawn before OnCloseRequest
// runs; with no callback set, nothing closes.
void TfrmGameEditor::actCloseEditorExecute() {
    SetLastAction(6);
    sbInfo->repaint();
    if (OnCloseRequest)
        OnCloseRequest(this);
}

// The blocker keeps this selection from being taken as a click of the user's; the selection
// model's selectionChanged still reaches UpdateRemoveAction.
void TfrmGameEditor::actShowAllWordsExecute() {
    FGame->HighlightAllWords();
    {
        const QSignalBlocker blocker(lbxWords);
        lbxWords->selectAll();
    }
    SetLastAction(7);
}

void TfrmGameEditor::actHideWordsExecute() {
    HideHighlights();
    SetLastAction(17);
}

// FWordTally is set before SetLastAction because ReportAction builds its message from it. A
// cancelled dialog puts the grid's help back and reports nothing.
void TfrmGameEditor::actFindWordExecute() {
    ShowHelpId(hiFindWordOpen);
    HideHighlights();
    QStringList found;
    if (!EditorDialogs().FindWord(this, WordLines(), found)) {
        ShowHelpId(hiGridMouse);
        return;
    }
    FWordTally = int(found.size());
    SelectFoundWords(found);
    SetLastAction(11);
}

// The dialog gets a callback to PatternChange, so each pattern it passes back is searched and
// reported while the dialog is open; the action is reported only if the dialog returns true.
void TfrmGameEditor::actFindPatternExecute() {
    HideHighlights();
    const auto patternChange = [this](const QString& pattern) { PatternChange(pattern); };
    if (EditorDialogs().FindPattern(this, patternChange))
        SetLastAction(15);
}

// actHideWordsExecute clears the highlights and reports code 17; the help text it shows is then
// replaced by the count FindWordInGrid returns.
void TfrmGameEditor::PatternChange(const QString& Pattern) {
    actHideWordsExecute();
    int column = 0;
    int row = 0;
    TWordDirectionType direction = wdRight;
    const int found = FGame->FindWordInGrid(Pattern, column, row, direction);
    ShowHelpTextFmt(EditorHelpText(hiPatternFound), found);
}

// ShowDuplicateWords runs inside SelectHighlightedWords, so each word it highlights reaches the
// list through OnHighlightWord and all are selected in one change. The count is stored before the
// report reads it, and a non-zero count makes the next HideHighlights clear the duplicate marks
// too.
void TfrmGameEditor::actFindDuplicatesExecute() {
    SelectHighlightedWords([&] { FDuplicateCount = FGame->ShowDuplicateWords(); });
    SetLastAction(16);
}

void TfrmGameEditor::actRemoveWordExecute() {
    FWordTally = 0;
    int line = 0;
    while (line < lbxWords->count()) {
        if (!lbxWords->item(line)->isSelected()) {
            ++line;
            continue;
        }
        const QString text = lbxWords->Items()[line];
        const int word = FGame->IndexOfWord(text);
        if (word >= 0)
            FGame->ShowWord(word);
        ShowHelpId(hiRemoveWordQuestion);
        // The count is taken before the question because a deletion removes the line through
        // OnWordDeleted, and that shrink is how a deletion is told apart from a refusal.
        const int lines = lbxWords->count();
        if (ConfirmMessageFmt("Delete \"%s\"?", text))
            FGame->DeleteWordByText(text);
        // A deleted word takes its line, and the next line moves into this
        // place; a line whose word the puzzle lacks stays, and is passed.
        if (lbxWords->count() < lines)
            ++FWordTally;
        else
            ++line;
    }
    SetLastAction(12);
    UpdateWordCount();
}

// The words through the chosen cell come from CollectWordsAtCell; one goes straight to the editor,
// several are offered in a choice, and a choice outside the list ends without editing.
void TfrmGameEditor::actWordEditExecute() {
    const int count = FGame->CollectWordsAtCell(FSelectedColumn, FSelectedRow);
    if (count <= 0)
        return;
    const QStringList matches = FGame->WordMatches();
    int index = -1;
    if (count == 1) {
        index = FGame->IndexOfWord(matches.value(0));
    } else {
        const int chosen = EditorDialogs().ChooseWord(this, matches);
        if (chosen < 0 || chosen >= matches.size())
            return;
        index = FGame->IndexOfWord(matches[chosen]);
    }
    if (index < 0)
        return;
    const TWordRec rec = FGame->GetWordRec(index);
    if (EditWord(rec.X, rec.Y, rec.Direction, rec.Word))
        SetLastAction(19);
}

// The word's index is taken before the editor runs, since the text may change there; FDummyWord
// starts false and may be switched by OnDummyChange while the editor is open. On acceptance the
// preview gives way, ChangeWord rewrites the word and covered letters come back; on cancel or an
// Exception the preview is erased, and only Exception is caught here.
bool TfrmGameEditor::EditWord(int Column, int Row, TWordDirectionType Direction,
                              const QString& Word) {
    IWordEditorDialog& editor = *FWordEditor;
    FPreviewWord = Word;
    FPreviewDirection = Direction;
    FDummyWord = false;
    const int index = FGame->IndexOfWord(Word);
    FGame->SaveBoardSnapshot();
    editor.SetMaxColumn(FGame->ColCount());
    editor.SetMaxRow(FGame->RowCount());
    QString word = Word;
    TWordDirectionType direction = Direction;
    int column = Column;
    int row = Row;
    try {
        if (RunWordEditor(word, direction, column, row, true)) {
            MakeRoomForTypedWord();
            FGame->ChangeWord(index, column, row, direction, word, FDummyWord);
            RestoreCoveredLetters();
            return true;
        }
        ErasePreview();
    } catch (const Exception& error) {
        ErasePreview();
        ErrorMessage(error.Message());
    }
    return false;
}

// The word added is FFittedWord, the last place FitWord stored; GameHideAllWords resets it, so
// hiding highlights drops it. A negative result leaves the list and the report unchanged.
void TfrmGameEditor::actWordAddExecute() {
    if (FGame->AddWordFromRun(FFittedWord, FSelectedColumn, FSelectedRow, wgcsHighlighted) < 0) {
        SetStatusText(7, QStringLiteral("Cannot add word"));
        ShowHelpId(hiCannotAddWord);
        return;
    }
    UpdateWordCount();
    SetLastAction(20);
}

// With no highlighted cells only the chosen cell is erased; otherwise every highlighted cell is.
// Either way declined comes back true when the user refused, and then nothing is reported.
void TfrmGameEditor::actEraseSelectionExecute() {
    bool declined = false;
    if (FGame->HighlightedCellCount() <= 0)
        FGame->DeleteAtCell(FSelectedColumn, FSelectedRow, declined);
    else
        declined = FGame->DeleteHighlightedCells();
    // The words through the erased cells are off the list.
    UpdateWordCount();
    if (!declined)
        SetLastAction(21);
}

void TfrmGameEditor::actMakeDummyExecute() {
    const bool declined = FGame->MakeDummy(FSelectedColumn, FSelectedRow);
    // The words through the cells are off the list; their letters stay as dummies.
    UpdateWordCount();
    if (!declined)
        SetLastAction(22);
}

// ReportAction rather than SetLastAction shows code 25 without recording it. FLastAction is then
// set to 15 either way, so the next right click on the grid keeps the highlights a fit left
// instead of highlighting the cell's words.
void TfrmGameEditor::actWishListExecute() {
    IWishListDialog& dialog = *FWishListDialog;
    ShowHelpId(hiWishListOpen);
    HideHighlights();
    dialog.Execute(FGame->WishList());
    ShowHelpId(hiWishListClosed);
    if (dialog.FitResult() < 0)
        ReportAction(25);
    FLastAction = 15;
}

// The counts start at the current size; NewGame with Load false empties the list and resizes the
// grid, leaving the unsaved game behind as the user agreed.
void TfrmGameEditor::actGridSizeExecute() {
    if (FGame->Modified()) {
        ShowHelpId(hiClearPuzzleQuestion);
        if (!ConfirmMessage(QStringLiteral("This will clear the puzzle and you will lose any "
                                           "changes. Are you sure you want to do this?")))
            return;
    }
    int columns = FGame->ColCount();
    int rows = FGame->RowCount();
    if (!EditorDialogs().ChangeSize(this, columns, rows))
        return;
    NewGame(columns, rows, false);
    SetLastAction(23);
}

// The grid and the preferences dialog's preview get their random letters together, so both show a
// finished puzzle.
void TfrmGameEditor::actFinishExecute() {
    FGame->FillRandomLetters();
    FPreferencesDialog->FillPreviewUnusedCells();
    SetLastAction(8);
}

void TfrmGameEditor::actUnfinishExecute() {
    HideHighlights();
    FGame->ClearRandomLetters();
    FPreferencesDialog->ClearPreviewUnusedCells();
    SetLastAction(13);
}

void TfrmGameEditor::actShowStatsExecute() {
    EditorDialogs().ShowStatistics(this, WordLines());
    SetLastAction(18);
}

// The dialog edits a copy of the game's preferences, so the game is untouched until accepted. The
// title in use is kept first so OnTitleChanged gets both the old title and the new preferences.
void TfrmGameEditor::actPreferencesExecute() {
    ShowHelpId(hiPreferencesOpen);
    HideHighlights();
    if (!FGameManager)
        throw Exception(QStringLiteral("GameManager object not assigned"));
    IPreferencesDialog& dialog = *FPreferencesDialog;
    const QString oldTitle = GetGameTitle();
    TWordGameProperties* edited = dialog.GetGameProperties();
    edited->Assign(*FGame->GamePreferences());
    bool accepted = false;
    // The dialog reopens as long as the accepted title belongs to another editor the game manager
    // knows; a title found only on this editor is allowed.
    for (;;) {
        accepted = dialog.Execute();
        if (!accepted)
            break;
        TfrmGameEditor* other = FGameManager->FindEditorByTitle(edited->GetGameTitle());
        if (!other || other == this)
            break;
        ErrorMessage(
            QStringLiteral("A game with the same title already exists. Please change the title."));
    }
    if (!accepted) {
        ShowHelpId(hiGridMouse);
        return;
    }
    if (edited->GetGameTitle().isEmpty())
        edited->SetGameTitle(FGame->DefaultGameTitle());
    FGame->GamePreferences()->Assign(*edited);
    FGame->SetModified();
    // The list's colours come from the game preferences in lbxWordsDrawItem, so it is redrawn
    // after they change.
    lbxWords->viewport()->update();
    ApplyGameProperties(oldTitle);
    SetLastAction(14);
}

// The help file is looked up in the program's folder, not the current directory.
QString TfrmGameEditor::HelpFilePath() const {
    return QDir(services().ProgramFolder()).filePath(HelpFileName);
}

void TfrmGameEditor::actHelpContentsExecute() {
    services().ShowHelp(HelpFilePath(), HelpContentsContext);
}

void TfrmGameEditor::actHowToUseExecute() {
    services().ShowHelp(HelpFilePath(), HowToUseContext);
}

void TfrmGameEditor::actShowTutorialExecute() {
    services().ShowHelp(HelpFilePath(), TutorialContext);
}

void TfrmGameEditor::actHideHelpExecute() {
    ShowHelpPanel(false);
}

void TfrmGameEditor::actShowHelpExecute() {
    ShowHelpPanel(true);
}

void TfrmGameEditor::actAboutExecute() {
    TfrmAboutDesigner about(this);
    about.ShowAbout();
}

// Both the word editor and the wish list dialog call this through OnFitWord; Result is 0 when no
// place is found and 1 otherwise. The old preview is erased before the search, the place found is
// kept in FFittedWord for actWordAddExecute, and FLastAction is set to 15 after reporting 24 so a
// following right click keeps the fitted word highlighted.
void TfrmGameEditor::FitWord(TObject*, const QString& Word, int& Result) {
    Result = 0;
    ErasePreview();
    int column = 0;
    int row = 0;
    TWordDirectionType direction = wdRight;
    if (!FGame->FitWordAnyDirection(Word, column, row, direction)) {
        SetStatusText(7, Format("No place found for \"%s\"", Word));
        ShowHelpId(hiNoPlaceFound);
        return;
    }
    FGame->PaintTypedWord(column, row, direction, Word, false, true, false);
    FFittedWord = {Word, column, row, direction};
    ReportAction(24);
    FLastAction = 15;
    FWordEditor->SetWordData(column, row, direction, Word);
    Result = 1;
}
