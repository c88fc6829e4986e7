/*
 * Shows the end-of-game box. It is a frameless dialog whose raised panel holds a read-only,
 * centred memo for the main message, an italic label for the sub-message and an OK button that
 * accepts. ShowResult fills the texts and calls FitMainText. FitMainText grows the memo and moves
 * the label and button down by the same amount. The dialog then runs modally through the services.
 */
#include "playwindow/gameplayer/frmEndGameMsgUn.h"

#include "platform/core/Services.h"
#include "platform/values/Colors.h"
#include "platform/widgets/Canvas.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace {

constexpr int FormWidth = 274;
constexpr int FormHeight = 138;
constexpr int MemoWidth = 257;
constexpr int MemoHeight = 57;
// The memo starts at y 8, so 8 + 89 = 97, which is the label's bottom (80 + 17).
constexpr int MemoHeightAlone = 89; // covers the sub-message line
constexpr int SubMessageTop = 80;
constexpr int ButtonTop = 104;

} // namespace

TfrmEndOfGameMessage::TfrmEndOfGameMessage(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle("end of game");
    setFixedSize(FormWidth, FormHeight);

    pnlMessage = new QFrame(this);
    pnlMessage->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel fills the dialog; FitMainText sets it again after the dialog's size changes.
    pnlMessage->setGeometry(rect());

    memMainMsg = new QTextEdit(pnlMessage);
    memMainMsg->setGeometry(8, 8, MemoWidth, MemoHeight);
    memMainMsg->setReadOnly(true);
    memMainMsg->setFrameShape(QFrame::NoFrame);
    // Only a text taller than the screen leaves to scroll.
    memMainMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memMainMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memMainMsg->setFocusPolicy(Qt::NoFocus);
    memMainMsg->setFont(FormFont("Arial", 12));
    // The base colour is the button face, so the memo reads as part of the panel rather than as an
    // edit box.
    QPalette palette = memMainMsg->palette();
    palette.setColor(QPalette::Base, ToQColor(clBtnFace));
    palette.setColor(QPalette::Text, ToQColor(clWindowText));
    memMainMsg->setPalette(palette);
    QTextOption centred = memMainMsg->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    memMainMsg->document()->setDefaultTextOption(centred);

    lblSubMsg = new QLabel(pnlMessage);
    lblSubMsg->setGeometry(8, SubMessageTop, MemoWidth, 17);
    lblSubMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont italic = FormFont("Arial", 10);
    italic.setItalic(true);
    lblSubMsg->setFont(italic);

    btnOK = new QPushButton("OK", pnlMessage);
    btnOK->setGeometry(96, ButtonTop, 81, 25);
    btnOK->setFont(FormFont("Arial", 8));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmEndOfGameMessage::ShowResult(const QString& mainText, const QString& subText) {
    memMainMsg->setPlainText(mainText);
    // Without a sub-message the memo may also use the label's row before it has to grow.
    FitMainText(subText.isEmpty() ? MemoHeightAlone : MemoHeight);
    lblSubMsg->setText(subText);
    services().ExecModal(*this);
}

// The memo grows to hold the whole text, and the message with it, as far as
// the screen has room.
void TfrmEndOfGameMessage::FitMainText(int designedHeight) {
    // Setting the text width to the memo's width makes the document's height the height of the
    // text as wrapped at that width.
    memMainMsg->document()->setTextWidth(MemoWidth);
    const int textHeight = int(std::ceil(memMainMsg->document()->size().height()));
    // The screen is taken from the owner when there is one, because the dialog itself may not be
    // shown yet.
    const QWidget& placed = parentWidget() ? *parentWidget() : *this;
    const int room = placed.screen()->availableGeometry().height() - FormHeight;
    // The growth lies between 0 and the room left on the screen, and the room never drops below 0.
    // A 120-pixel text in the 57-pixel memo, with 562 pixels of room, gives grow 63. The form
    // becomes 201 high and the button moves to 167.
    const int grow = std::clamp(textHeight - designedHeight, 0, std::max(room, 0));
    memMainMsg->resize(MemoWidth, designedHeight + grow);
    lblSubMsg->move(lblSubMsg->x(), SubMessageTop + grow);
    btnOK->move(btnOK->x(), ButtonTop + grow);
    setFixedSize(FormWidth, FormHeight + grow);
    // setFixedSize changed rect(), so the panel is stretched to the new height.
    pnlMessage->setGeometry(rect());
}
