#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A table of an HTML page whose cells hold text only: no nested table, no
// picture, no cell spanning others.
struct THTMLTextTable {
    // Offsets in the page: where "<TABLE" begins, where its first cell's
    // content ends, where its first row ends (the second row's or the end
    // tag's "<"), and just past its "</TABLE>".
    qsizetype Begin = 0;
    qsizetype FirstCellEnd = 0;
    qsizetype FirstRowEnd = 0;
    qsizetype End = 0;
    // Every row is opened as "<TR class=grid>".
    bool GridRows = true;
    // The plain text of each cell, row by row; rows may be short.
    std::vector<QStringList> Rows;
};

// The text tables of the page, in page order. A table left open at the end of
// the page is not among them.
std::vector<THTMLTextTable> FindTextTables(const QString& Html);

// The page up to the end of Table's first cell, Marker written there and the
// table closed: the cell carries the formats of the table and of its cells.
QString PageToFirstCell(const QString& Html, const THTMLTextTable& Table, QChar Marker);
// The page with Replaced replaced by a paragraph holding Marker alone and
// Cut, when given, cut down to its first row.
QString PageWithTableMarkedAndTableCut(const QString& Html, const THTMLTextTable& Replaced,
                                       const THTMLTextTable* Cut, QChar Marker);
