/*
 * Shows a modal table of how often each letter occurs in a word list. Execute builds a fresh
 * TWordStatistics from the words and calculates it, then FillList sizes the owner-drawn list to
 * one row per letter and writes the distinct-letter count and the total to the status bar. The
 * rows carry no text of their own: slbStatsDrawItem reads each row's letter and count from
 * FStatistics by index, so FStatistics must hold calculated statistics whenever the list paints.
 */
#include "designer/dialogs/frmStatisticsUn.h"

#include "platform/core/Services.h"
#include "platform/values/Format.h"
#include "playwindow/controls/StaticListBoxUn.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

TfrmStatistics::TfrmStatistics(QWidget* owner)
    : TDialogForm(owner, "Letter Statistics", 216, 331),
      FStatistics(std::make_unique<TWordStatistics>()) {
    btnClose = new QPushButton("&Close", this);
    btnClose->setGeometry(136, 16, 73, 25);
    btnClose->setDefault(true);
    // Close ends the dialog with mrCancel; Execute ignores the result.
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrCancel); });

    grpDetails = new QGroupBox("details", this);
    grpDetails->setGeometry(8, 8, 121, 297);
    slbStats = new TStaticListBox(grpDetails);
    slbStats->setGeometry(10, 20, 101, 267);
    slbStats->SetColor(clBtnFace);
    // Owner-drawn rows of 16 pixels: slbStatsDrawItem paints each row from FStatistics by its
    // index.
    slbStats->SetStyle(lbOwnerDrawFixed);
    slbStats->SetItemHeight(16);
    slbStats->OnDrawItem = [this](TCustomListBox* Control, int Index, const TRect& Rect,
                                  TOwnerDrawState State) {
        slbStatsDrawItem(Control, Index, Rect, State);
    };

    StatusBar1 = StatusBar();
    pnlStatus = StatusPanel(*StatusBar1, 0, Qt::AlignLeft);
}

void TfrmStatistics::Execute(const TStringList& Words) {
    // Counts add up over calculations, so each showing counts afresh.
    FStatistics = std::make_unique<TWordStatistics>();
    FStatistics->SetWords(Words);
    FStatistics->Calculate();
    FillList();
    services().ExecModal(*this);
}

void TfrmStatistics::FillList() {
    const int letters = FStatistics->Letters().Count();
    // Only the number of lines matters: the empty strings give one row per letter, and the text is
    // drawn from FStatistics.
    slbStats->Items().SetLines(QStringList(letters, QString()));
    pnlStatus->setText(
        Format("%d letters found, total of %d letters used", letters, FStatistics->Total()));
}

void TfrmStatistics::slbStatsDrawItem(TCustomListBox* Control, int Index, const TRect& Rect,
                                      TOwnerDrawState State) {
    Q_UNUSED(State);
    TCanvas& canvas = Control->Canvas();
    const TCanvasPaint paint(canvas);
    const QString letter = FStatistics->Letters()[Index];
    const QString count = QString::number(FStatistics->Counts().GetItem(Index));
    // Each row is split in half: with Left 0 and Right 100, half is 50, so the letter is centred
    // in 4..50 and the count right-aligned in 54..96, both starting 4 pixels below the row's top.
    const int half = (Rect.Right - Rect.Left) / 2;
    const TRect letterRect{Rect.Left + 4, Rect.Top + 4, Rect.Left + half, Rect.Bottom};
    canvas.FillRect(letterRect);
    canvas.DrawText(letterRect, letter, dtCenter | dtVCenter);
    const TRect countRect{Rect.Left + half + 4, Rect.Top + 4, Rect.Right - 4, Rect.Bottom};
    canvas.FillRect(countRect);
    canvas.DrawText(countRect, count, dtRight | dtVCenter);
}
