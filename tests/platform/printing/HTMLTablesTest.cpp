/*
 * Checks the scanner that picks tables of plain text out of an HTML page, and the page cutters
 * that use the tables it finds. FindTextTables gives each such table as rows of cell strings, with
 * a flag for whether every row carries the grid class. Tables that nest others, hold pictures or
 * span cells are skipped, and so are tags inside comments, style sheets and scripts. The cutters
 * rewrite the page around a found table: they either end the page at a marker inside its first
 * cell, or swap the table for a marker paragraph and shorten another table.
 */
#include "platform/printing/HTMLTables.h"

#include <gtest/gtest.h>

namespace {

// Each table of the page as its rows of cells, "|" between cells, "/"
// between rows.
std::vector<QString> Found(const QString& html) {
    std::vector<QString> tables;
    for (const THTMLTextTable& table : FindTextTables(html)) {
        QStringList rows;
        for (const QStringList& row : table.Rows)
            rows << row.join("|");
        // For example, {"A|/B|C"} is a row of A and an empty cell, then a row of B and C.
        tables.push_back(rows.join("/"));
    }
    return tables;
}

TEST(HTMLTablesTest, TablesOfTextCellsAreFound) {
    const struct {
        const char* Name;
        QString Html;
        std::vector<QString> Tables;
    } cases[] = {
        {"grid, cells in paragraphs",
         "<P><TABLE border=1><TR class=grid>\r\n<TD class=gridtext><P align=center>A</P></TD>\r\n"
         "<TD><P align=center></P></TD></TR>\r\n<TR><TD><P>B</P></TD><TD><P>C</P></TD></TR>"
         "</TABLE></P>",
         {"A|/B|C"}},
        {"last row left open, cells closed by the next",
         "<TABLE><TR><TD>ONE</TD><TD>TWO<TR><TD>THREE</TABLE>",
         {"ONE|TWO/THREE"}},
        {"character references and white space",
         "<table><tr><td> Caf&#233;\r\n  &amp; <b>tea</b> </td></tr></table>",
         {QString::fromUtf8("Caf\xc3\xa9 & tea")}},
        {"nested, picture or spanning tables are left alone",
         "<TABLE><TR><TD><TABLE><TR><TD>IN</TD></TR></TABLE></TD></TR></TABLE>"
         "<TABLE><TR><TD><IMG src=x.png></TD></TR></TABLE>"
         "<TABLE><TR><TD colspan=2>WIDE</TD></TR></TABLE>"
         "<TABLE><TR><TD>KEPT</TD></TR></TABLE>",
         {"KEPT"}},
        {"no cell, or never closed", "<TABLE></TABLE><TABLE><TR><TD>OPEN", {}},
        {"tags in comments, style sheets and scripts are no tables",
         "<STYLE>TD { x: '<TABLE>' }</STYLE><SCRIPT>a<b; '<TABLE><TR><TD>S'</SCRIPT>"
         "<!-- <TABLE><TR><TD>C</TD></TR></TABLE> --><TABLE><TR><TD>T</TD></TR></TABLE>",
         {"T"}},
    };
    // The second case shows that a cell ends at the next TD or TR and an open row ends at the
    // table's close; the third shows that references are decoded, tags dropped and white space
    // collapsed and trimmed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Found(c.Html), c.Tables);
    }
}

// Only the page's own grid is taken for a letter grid: every row opened
// with the grid's class.
TEST(HTMLTablesTest, GridRowsAreRowsOfTheGridClass) {
    const struct {
        const char* Rows;
        bool GridRows;
    } cases[] = {
        {"<TR class=grid><TD>A</TD></TR><TR class=grid><TD>B</TD></TR>", true},
        {"<tr CLASS=\"grid\"><td>A</td></tr><tr class = 'grid' ><td>B</td></tr>", true},
        {"<TR class=grid><TD>A</TD></TR><TR><TD>B</TD></TR>", false},
        {"<TR class=gridtext><TD>A</TD></TR>", false},
        {"<TR title=\"class=grid\"><TD>A</TD></TR>", false},
        {"<TD>A</TD>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rows);
        const std::vector<THTMLTextTable> tables =
            FindTextTables(QString("<TABLE>") + c.Rows + "</TABLE>");
        // A cell with no TR around it still makes one found table, but its GridRows is false, as
        // it is for a row of another class, a class that only starts with grid, or class=grid
        // inside another attribute's value.
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].GridRows, c.GridRows);
    }
}

TEST(HTMLTablesTest, PagesForTheRendererCutTheTables) {
    const QString html = "<P>Top</P><TABLE width=80%><TR class=grid><TD class=x>A</TD><TD>B</TD>"
                         "</TR></TABLE><P>Mid</P><TABLE><TR><TD>C</TD></TR>\r\n<TR><TD>D</TABLE>"
                         "<P>End</P><TABLE><TR><TD>E</TABLE>";
    const std::vector<THTMLTextTable> tables = FindTextTables(html);
    ASSERT_EQ(tables.size(), 3u);
    // The marker goes after the first cell's text, with the cell's attributes kept, and the page
    // ends there by closing the cell, row and table; B and everything after it are dropped.
    EXPECT_EQ(PageToFirstCell(html, tables[0], '#'),
              "<P>Top</P><TABLE width=80%><TR class=grid><TD class=x>A#</TD></TR></TABLE>");
    // The marked table, tag and all, becomes a paragraph holding only the marker; the cut table
    // keeps its first row, C, and loses D, while the rest of the page is kept.
    EXPECT_EQ(PageWithTableMarkedAndTableCut(html, tables[0], &tables[1], '#'),
              "<P>Top</P><P>#</P><P>Mid</P><TABLE><TR><TD>C</TD></TR>\r\n</TABLE><P>End</P>"
              "<TABLE><TR><TD>E</TABLE>");
    // Table 2 has a single row, so cutting it leaves it as it was.
    EXPECT_EQ(PageWithTableMarkedAndTableCut(html, tables[0], &tables[2], '#'),
              "<P>Top</P><P>#</P><P>Mid</P><TABLE><TR><TD>C</TD></TR>\r\n<TR><TD>D</TABLE>"
              "<P>End</P><TABLE><TR><TD>E</TABLE>");
    // With no table to cut, only the marked table changes.
    EXPECT_EQ(PageWithTableMarkedAndTableCut(html, tables[1], nullptr, '#'),
              "<P>Top</P><TABLE width=80%><TR class=grid><TD class=x>A</TD><TD>B</TD></TR>"
              "</TABLE><P>Mid</P><P>#</P><P>End</P><TABLE><TR><TD>E</TABLE>");
}

} // namespace
