/*
 * A fixed-size modal dialog that lists the words not yet found and lets the player pick one to get
 * a clue. The caller fills the list with SetWords and the counter with SetHintsLeft before calling
 * Execute. Execute runs the dialog modally and, on OK with a row selected, keeps that row's text
 * in FSelectedWord.
 */
#include "playwindow/gameplayer/frmWordHintUn.h"

#include "platform/core/Services.h"
#include "platform/values/Colors.h"
#include "platform/values/Format.h"
#include "platform/widgets/Canvas.h"
#include "playwindow/controls/ColourListBoxUn.h"
#include "playwindow/gameplayer/PlayHelpTextsUn.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Sets the widget palette's background and text roles, and turns on autofill so that a plain
// QFrame or QLabel actually paints its Window colour.
void SetColours(QWidget& widget, TColor background, TColor text) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ToQColor(background));
    palette.setColor(QPalette::WindowText, ToQColor(text));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

TfrmWordHint::TfrmWordHint(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Show Hint");
    setFixedSize(246, 239);
    setFont(FormFont("Arial", 8));

    pnlTop = new QFrame(this);
    pnlTop->setGeometry(0, 0, 246, 41);
    pnlTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SetColours(*pnlTop, clInfoBk, clInfoText);
    lblInfo = new QLabel("If you're stuck select a word from the list and click on the OK button "
                         "to give you a clue",
                         pnlTop);
    lblInfo->setGeometry(8, 4, 230, 33);
    lblInfo->setWordWrap(true);

    gbxWords = new QGroupBox("Words Not Found", this);
    gbxWords->setGeometry(8, 48, 153, 185);
    lbxWordList = new TColourListBox(gbxWords);
    lbxWordList->setGeometry(8, 18, 137, 159);
    lbxWordList->SetActiveColour(clWindow);
    lbxWordList->SetInactiveColour(clInactiveCaptionText);
    lbxWordList->SetItemHeight(14);
    lbxWordList->SetMultiSelect(false);

    btnOK = new QPushButton("OK", this);
    btnOK->setGeometry(168, 56, 73, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setGeometry(168, 88, 73, 25);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The caption is only a placeholder until SetHintsLeft runs.
    pnlHintsLeft = new QLabel("99 Hints Left", this);
    pnlHintsLeft->setGeometry(168, 208, 73, 25);
    pnlHintsLeft->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlHintsLeft->setAlignment(Qt::AlignCenter);
    SetColours(*pnlHintsLeft, clBtnFace, clWindowText);
}

// With n = 1 the counter shows white on red, and with n = 2 black on yellow. Any other count,
// including 0 or 3, goes back to the normal button-face colours, so the warning is cleared
// whenever the count leaves 1 or 2.
void TfrmWordHint::SetHintsLeft(int n) {
    pnlHintsLeft->setText(Format(sHintsLeft, n));
    if (n == 1)
        SetColours(*pnlHintsLeft, clRed, clWhite);
    else if (n == 2)
        SetColours(*pnlHintsLeft, clYellow, clBlack);
    else
        SetColours(*pnlHintsLeft, clBtnFace, clWindowText);
}

// Replaces the whole list in one call.
void TfrmWordHint::SetWords(const QStringList& list) {
    lbxWordList->Items().SetLines(list);
}

// FSelectedWord is cleared first, so a cancelled run leaves no word from an earlier call. OK with
// no row selected (ItemIndex below 0) returns false, just as Cancel does.
bool TfrmWordHint::Execute() {
    FSelectedWord.clear();
    const bool ok = services().ExecModal(*this) == mrOk;
    const int index = lbxWordList->ItemIndex();
    if (!ok || index < 0)
        return false;
    FSelectedWord = lbxWordList->Items()[index];
    return true;
}
