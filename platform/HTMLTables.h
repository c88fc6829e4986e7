#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A table of an HTML page whose cells hold text only: no nested table, no
// picture, no cell spanning others.
struct THTMLTextTable {
    // Offsets in the page: where "<TABLE" begins, where its first cell's
    // content ends, and just past its "</TABLE>".
    qsizetype Begin = 0;
    qsizetype FirstCellEnd = 0;
    qsizetype End = 0;
    // The plain text of each cell, row by row; rows may be short.
    std::vector<QStringList> Rows;
};

// The text tables of the page, in page order. A table left open at the end of
// the page is not among them.
std::vector<THTMLTextTable> FindTextTables(const QString& Html);

// The page with each of Tables cut down to its first cell, which carries the
// formats of the table and of its cells, Marker written at the cell's end.
QString PageWithFirstCells(const QString& Html, const std::vector<THTMLTextTable>& Tables,
                           QChar Marker);
// The page with each of Tables replaced by a paragraph holding Marker alone.
QString PageWithMarkers(const QString& Html, const std::vector<THTMLTextTable>& Tables,
                        QChar Marker);
