#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <memory>

class QTextDocument;
class QTextTable;
struct THTMLTextTable;

// Builds the document of a puzzle's HTML page in steps, so that window
// messages run between them: first the page by Qt's parser with its letter
// grid as one object (TGridObject) and the table that follows the grid, the
// word list, cut to its first row; then the rest of the word list's rows a
// batch at a time, as Qt's parse of many rows takes seconds in one go.
class TPageLoad {
public:
    // Document is empty and receives the page.
    TPageLoad(const QString& Html, std::unique_ptr<QTextDocument> Document);
    ~TPageLoad();

    // The document, whole once Step has returned false.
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

    QString FHtml;
    std::unique_ptr<QTextDocument> FDocument;
    std::unique_ptr<THTMLTextTable> FGrid;
    std::unique_ptr<THTMLTextTable> FWords;
    // The word list in the document, and the formats of its first cell.
    QTextTable* FWordTable = nullptr;
    QTextBlockFormat FWordBlock;
    QTextCharFormat FWordChars;
    int FRowsDone = 0;
    int FRowsTotal = 0;
    enum TLoadStep { lsFindTables, lsBuildPage, lsAppendRows };
    TLoadStep FStep = lsFindTables;
};
