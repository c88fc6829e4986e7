#include "designer/controls/ColourEditUn.h"
#include "designer/controls/ColourMemoUn.h"
#include "designer/dialogs/frmWishListUn.h"
#include "designer/editor/frmGameEditorUn.h"
#include "engine/puzzle/GlyphtroveUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "platform/core/Services.h"
#include "playwindow/controls/ColourListBoxUn.h"
#include "tests/support/LargeInputs.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// Word Wish List in an editor window as the designer has it: the file
// dialog chooses the word list, and while the wish-list dialog is shown the
// benchmark does what a user does in it.
class WishListSession : public Services {
public:
    WishListSession() : FPrevious(SetServices(this)) {
        FEditor.SetDefaultGameTitle("Glyphtrove Game 1");
        FEditor.NewGame(15, 15, false);
        FEditor.show();
        QCoreApplication::processEvents();
    }
    ~WishListSession() override { SetServices(FPrevious); }
    WishListSession(const WishListSession&) = delete;
    WishListSession& operator=(const WishListSession&) = delete;

    bool OpenFileDialog(QWidget*, TFileDialogOptions& Options) override {
        Options.FileName = FWordFile;
        return true;
    }
    int ExecModal(QDialog& Dialog) override {
        auto& form = static_cast<TfrmWordWishList&>(Dialog);
        form.setResult(mrNone);
        form.show();
        form.activateWindow();
        QCoreApplication::processEvents();
        User(form);
        QCoreApplication::processEvents();
        form.hide();
        return form.result() == mrNone ? int(mrCancel) : form.result();
    }

    TWordWishList& Wishes() { return *FEditor.Game()->WishList(); }
    // A word list file of Count words for Import....
    void WriteWordFile(int Count) {
        FWordFile = FFolder.filePath("words.txt");
        WriteWordListFile(FWordFile, LargeWordList(Count));
    }
    // The wish list holds Count words when the dialog opens.
    void HoldWords(int Count) {
        TStringList words(LargeWordList(Count));
        Wishes().Assign(&words);
    }
    // Ctrl+W: the dialog runs until User closes it.
    void Run() { FEditor.actWishList->trigger(); }
    TfrmGameEditor& Editor() { return FEditor; }

    std::function<void(TfrmWordWishList&)> User;

private:
    Services* FPrevious;
    QTemporaryDir FFolder;
    QString FWordFile;
    TfrmGameEditor FEditor;
};

void Type(QWidget* Field, const QString& Letter) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (Letter[0].toUpper().unicode() - 'A'),
                    Qt::NoModifier, Letter);
    QCoreApplication::sendEvent(Field, &press);
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, Letter);
    QCoreApplication::sendEvent(Field, &release);
}

void ExpectWords(benchmark::State& State, WishListSession& Session, int Count) {
    if (Session.Wishes().Count() != Count)
        State.SkipWithError("the wish list does not hold the words");
}

// Each benchmark times one step of the user's, from the click (or key)
// until the window answers again; the steps around it are not timed.
class StepTimer {
public:
    void Start() { FTimer.start(); }
    void Stop(benchmark::State& State) {
        State.SetIterationTime(double(FTimer.nsecsElapsed()) / 1e9);
    }

private:
    QElapsedTimer FTimer;
};

// Ctrl+W on a wish list of that many words, until the dialog shows them.
void BM_WishListOpen(benchmark::State& State) {
    const int count = int(State.range(0));
    WishListSession session;
    session.HoldWords(count);
    StepTimer step;
    session.User = [&](TfrmWordWishList& form) {
        step.Stop(State);
        if (form.memAllWordList->document()->blockCount() != count)
            State.SkipWithError("the memo does not show the words");
        form.btnCancel->click();
    };
    for (auto _ : State) {
        step.Start();
        session.Run();
    }
    ExpectWords(State, session, count);
}

// Import... of a word list into an empty wish list, then OK.
void BM_WishListImportOk(benchmark::State& State) {
    const int count = int(State.range(0));
    WishListSession session;
    session.WriteWordFile(count);
    StepTimer step;
    session.User = [&](TfrmWordWishList& form) {
        step.Start();
        form.btnImport->click();
        form.btnOK->click();
    };
    for (auto _ : State) {
        session.Wishes().Clear();
        session.Run();
        step.Stop(State);
    }
    ExpectWords(State, session, count);
}

// Cancel after Import... of a word list into a wish list that already holds
// it: the memo shows every word twice, and the held words come back.
void BM_WishListImportCancel(benchmark::State& State) {
    const int count = int(State.range(0));
    WishListSession session;
    session.WriteWordFile(count);
    session.HoldWords(count);
    StepTimer step;
    session.User = [&](TfrmWordWishList& form) {
        form.btnImport->click();
        step.Start();
        form.btnCancel->click();
    };
    for (auto _ : State) {
        session.Run();
        step.Stop(State);
    }
    ExpectWords(State, session, count);
}

// A click into the filter box, which commits the memo, and the letter A.
void BM_WishListFilter(benchmark::State& State) {
    const int count = int(State.range(0));
    WishListSession session;
    session.HoldWords(count);
    StepTimer step;
    session.User = [&](TfrmWordWishList& form) {
        step.Start();
        form.cedSearch->setFocus(Qt::MouseFocusReason);
        Type(form.cedSearch, "a");
        step.Stop(State);
        if (form.lbxFilteredWordList->count() == 0)
            State.SkipWithError("the filter shows nothing");
        form.btnOK->click();
    };
    for (auto _ : State)
        session.Run();
    ExpectWords(State, session, count);
}

// The memo's first word chosen with the mouse, then Fit Word, until the
// editor has placed it.
void BM_WishListFitWord(benchmark::State& State) {
    const int count = int(State.range(0));
    WishListSession session;
    session.HoldWords(count);
    StepTimer step;
    session.User = [&](TfrmWordWishList& form) {
        QTextCursor cursor = form.memAllWordList->textCursor();
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        form.memAllWordList->setTextCursor(cursor);
        step.Start();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.memAllWordList->viewport(), &release);
        form.btnFitWord->click();
    };
    for (auto _ : State) {
        session.Run();
        step.Stop(State);
    }
    ExpectWords(State, session, count);
    if (session.Editor().StatusText(7) != "Word fit successful")
        State.SkipWithError("the word was not fitted");
}

} // namespace

// Words in the wish list or in the file.
BENCHMARK(BM_WishListOpen)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WishListImportOk)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WishListImportCancel)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WishListFilter)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WishListFitWord)
    ->Arg(5000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
