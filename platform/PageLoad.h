#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;
struct THTMLTextTable;
struct TTextTable;
class QTextCursor;

// Builds the document of an HTML page in steps, so that window messages run
// between them: first the page with its text tables left out, then the rows
// of those tables a batch at a time (TTextTables lays them out).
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
    void BuildPage();
    bool InsertRows();

    QString FHtml;
    std::unique_ptr<QTextDocument> FDocument;
    std::vector<THTMLTextTable> FFound;
    // Each text table with the place of its marker in the document.
    struct TPendingTable;
    std::vector<TPendingTable> FTables;
    size_t FCurrent = 0;
    int FRowsDone = 0;
    int FRowsTotal = 0;
    enum TLoadStep { lsFindTables, lsBuildPage, lsInsertRows };
    TLoadStep FStep = lsFindTables;
};
