/*
 * A modal dialog that picks a grid size from 5 to 30 on each side, for a new game or for resizing
 * one. Four arrow actions step the width or height by one, and six preset actions set square
 * sizes. Each of them goes through SetSize, which clamps the size, shows it and enables only the
 * arrows that can still move. ExecuteNewGame and ExecuteChangeSize retitle the dialog, start from
 * the caller's size and copy the chosen size back on OK; the Load button instead ends the dialog
 * with mrYes.
 */
#include "designer/dialogs/frmNewGameUn.h"

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/values/Format.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int MinSize = 5;
constexpr int MaxSize = 30;

} // namespace

TfrmNewGame::TfrmNewGame(QWidget* owner) : TDialogForm(owner, "New Game", 240, 119) {
    // Order matters: the controls take the actions as their buttons' default actions, and
    // FormCreate's SetSize writes the label that CreateControls makes.
    CreateActions();
    CreateControls();
    FormCreate();
}

void TfrmNewGame::CreateActions() {
    // Each arrow steps by one through StepSize, and ApplyArrowRule disables the one that would
    // leave the range, which disables its shortcut as well.
    actUp = Action("", "increase height by 1", QKeySequence("Ctrl+U"), [this] { StepSize(0, 1); });
    actDown =
        Action("", "decrease the height by 1", QKeySequence("Ctrl+D"), [this] { StepSize(0, -1); });
    actRight =
        Action("", "increase width by 1", QKeySequence("Ctrl+R"), [this] { StepSize(1, 0); });
    actLeft =
        Action("", "decrease the width by 1", QKeySequence("Ctrl+L"), [this] { StepSize(-1, 0); });
    actUp->setIcon(DialogPicture("arrow-top"));
    actDown->setIcon(DialogPicture("arrow-bottom"));
    actRight->setIcon(DialogPicture("arrow-right"));
    actLeft->setIcon(DialogPicture("arrow-left"));
    // Each preset sets both sides to the same size and is bound to one of F2 to F7; the & marks
    // the menu mnemonic.
    const auto preset = [this](const QString& caption, Qt::Key key, int size) {
        return Action(caption, "", QKeySequence(key), [this, size] { SetSize(size, size); });
    };
    act5x5 = preset("&5 x 5 (min)", Qt::Key_F2, 5);
    act10x10 = preset("1&0 x 10", Qt::Key_F3, 10);
    act15x15 = preset("&15 x 15 (default)", Qt::Key_F4, 15);
    act20x20 = preset("20 x 20", Qt::Key_F5, 20);
    act25x25 = preset("25 x 25", Qt::Key_F6, 25);
    act30x30 = preset("&30 x 30 (max)", Qt::Key_F7, 30);
}

void TfrmNewGame::CreateControls() {
    grpGridSize = new QGroupBox("New Game &Size", this);
    grpGridSize->setGeometry(8, 8, 145, 103);
    // The four arrows around the preset button, the size below them.
    const int left = 39, top = 16, step = 22;
    const auto arrow = [this](QAction* action, int x, int y) {
        QToolButton* button = SpeedButton(grpGridSize, QRect(x, y, step, step));
        button->setDefaultAction(action);
        return button;
    };
    // With left 39, top 16 and step 22, up sits at (61,16), left at (39,38), right at (83,38) and
    // down at (61,60), while the preset button fills the centre at (61,38).
    btnUp = arrow(actUp, left + step, top);
    btnLeft = arrow(actLeft, left, top + step);
    btnRight = arrow(actRight, left + 2 * step, top + step);
    btnDown = arrow(actDown, left + step, top + 2 * step);
    btnPreset = SpeedButton(grpGridSize, QRect(left + step, top + step, step, step));
    btnPreset->setIcon(DialogPicture("presets"));
    btnPreset->setToolTip("select from a preset size");
    btnPreset->setStatusTip("select from a preset size");
    connect(btnPreset, &QToolButton::clicked, this,
            [this] { Guarded([this] { btnPresetClick(); }); });
    lblSize = new QLabel(grpGridSize);
    // Below the bottom arrow: y = 16 + 66 + 2 = 84.
    lblSize->setGeometry(8, top + 3 * step + 2, 129, 16);
    lblSize->setAlignment(Qt::AlignCenter);

    pmPresets = new QMenu(this);
    pmPresets->addActions({act5x5, act10x10, act15x15, act20x20, act25x25, act30x30});

    btnOK = OkButton(QRect(160, 16, 73, 25), "&Create");
    btnLoad = new QPushButton("&Load...", this);
    btnLoad->setGeometry(160, 48, 73, 25);
    // mrYes tells ExecuteNewGame that the user chose to load a game.
    connect(btnLoad, &QPushButton::clicked, this, [this] { done(mrYes); });
    BitBtn2 = CancelButton(QRect(160, 80, 73, 25));
}

void TfrmNewGame::FormCreate() {
    SetSize(15, 15);
}

bool TfrmNewGame::ExecuteNewGame(int& Width, int& Height, bool& Load) {
    setWindowTitle("New Game");
    btnOK->setText("&Create");
    btnLoad->setVisible(true);
    Load = false;
    // Execute clamps the caller's size first, so the dialog opens at the nearest valid size.
    switch (Execute(Width, Height)) {
    case mrOk:
        Width = FWidth;
        Height = FHeight;
        return true;
    case mrYes:
        // Width and Height keep the caller's values, since no size was chosen.
        Load = true;
        return true;
    default:
        return false;
    }
}

bool TfrmNewGame::ExecuteChangeSize(int& Width, int& Height) {
    setWindowTitle("Change Game Size");
    btnOK->setText("&Change");
    // Resizing offers no load, so the button is hidden; the same dialog may be reused, so
    // ExecuteNewGame shows it again.
    btnLoad->setVisible(false);
    if (Execute(Width, Height) != mrOk)
        return false;
    Width = FWidth;
    Height = FHeight;
    return true;
}

int TfrmNewGame::Execute(int Width, int Height) {
    SetSize(Width, Height);
    return services().ExecModal(*this);
}

void TfrmNewGame::SetSize(int Width, int Height) {
    // A loaded game may be larger than the dialog's range (up to 255 x 255):
    // the dialog shows, and offers, the nearest size within it.
    FWidth = std::clamp(Width, MinSize, MaxSize);
    FHeight = std::clamp(Height, MinSize, MaxSize);
    // E.g. a 255 x 3 request is kept and shown as "30 x 5".
    lblSize->setText(Format("%d x %d", FWidth, FHeight));
    // This must follow the new size, because the arrows are enabled from FWidth and FHeight.
    ApplyArrowRule();
}

void TfrmNewGame::StepSize(int WidthStep, int HeightStep) {
    // Stepping past a limit clamps back: 30 + 1 stays 30.
    SetSize(FWidth + WidthStep, FHeight + HeightStep);
}

void TfrmNewGame::ApplyArrowRule() {
    // At 5 x 5 Down and Left are disabled; at 30 x 30 Up and Right are.
    actUp->setEnabled(FHeight < MaxSize);
    actDown->setEnabled(FHeight > MinSize);
    actRight->setEnabled(FWidth < MaxSize);
    actLeft->setEnabled(FWidth > MinSize);
}

void TfrmNewGame::btnPresetClick() {
    // The menu opens at the mouse position rather than at the button.
    pmPresets->popup(QCursor::pos());
}
