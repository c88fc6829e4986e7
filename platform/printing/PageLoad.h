#pragma once

#include <QPointer>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextTableFormat>
#include <memory>

class QTextTable;
struct THTMLTextTable;

// Builds the document of a puzzle's HTML page in steps, so that window
// messages run between them: first the page by Qt's parser with its letter
// grid as one object (TGridObject) and the table that follows the grid, the
// word list, cut to its first row; then the rest of the word list's rows a
// batch at a time, as Qt's parse of many rows takes seconds in one go. The
// page may be shown once built: each later batch is a table of its own after
// the last, as Qt lays out a table whole, and a control showing the page
// would lay out the whole list again at every batch.
class TPageLoad {
public:
    // Document is empty and receives the page.
    TPageLoad(const QString& Html, std::unique_ptr<QTextDocument> Document);
    ~TPageLoad();

    // The document once its page is built, only once: null before and after.
    // It is whole once Step has returned false.
    std::unique_ptr<QTextDocument> TakeDocument();

    // Runs the next step; false once the page is whole.
    bool Step();
    // How far the load has got, of ProgressMax.
    int Progress() const { return FRowsDone; }
    int ProgressMax() const { return FRowsTotal; }

private:
    void FindTables();
    void BuildPage();
    void InsertGrid();
    void FindWordTable(int From);
    bool AppendRows();
    QTextTable* BatchTable(int Count);

    QString FHtml;
    // Owned until taken; the page being built either way.
    std::unique_ptr<QTextDocument> FDocument;
    QPointer<QTextDocument> FPage;
    bool FBuilt = false;
    std::unique_ptr<THTMLTextTable> FGrid;
    std::unique_ptr<THTMLTextTable> FWords;
    // The word list in the document, its last batch's table, the format of
    // the tables after the first and of its first cell.
    QTextTable* FWordTable = nullptr;
    QTextTable* FLastTable = nullptr;
    QTextTableFormat FBatchFormat;
    QTextBlockFormat FWordBlock;
    QTextCharFormat FWordChars;
    int FRowsDone = 0;
    int FRowsTotal = 0;
    enum TLoadStep { lsFindTables, lsBuildPage, lsAppendRows };
    TLoadStep FStep = lsFindTables;
};
