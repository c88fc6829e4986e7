/*
 * Finds the tables of an HTML page whose cells hold only text, and rewrites the page around them
 * by their offsets. TTagReader walks the page tag by tag. FindTextTables tracks how deeply tables
 * nest and gives one TTableReader per outer table every tag at that table's own level, plus nested
 * table start tags. The reader gathers each cell's plain text and the offsets of the first cell
 * and first row. The tags and readers refer to the page string, and the offsets fit only that
 * string, which the two rewriting functions must be given.
 */
#include "platform/printing/HTMLTables.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <functional>
#include <optional>

namespace {

// One tag of the page: its lower-case name ("/td" for an end tag), where it
// begins and where it ends (just past its '>').
struct TTag {
    QString Name;
    qsizetype Begin = 0;
    qsizetype End = 0;
    // A view into the page string from '<' through '>', attributes included, valid only while that
    // string lives.
    QStringView Text;
};

// Matches class grid, quoted or not: <TR class=grid> and <tr CLASS='grid'> match, class=grids does
// not, since grid must be followed by a quote, a space or '>'.
bool IsGridRow(QStringView Tag) {
    static const QRegularExpression gridClass(R"(\sclass\s*=\s*["']?grid["'\s>])",
                                              QRegularExpression::CaseInsensitiveOption);
    return gridClass.match(Tag).hasMatch();
}

// The name stops at the first other character, so "</td >" is named "/td" and "<!DOCTYPE html>" is
// named "!doctype".
bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '/' || c == '!';
}

// Text between tags, its tags dropped, character references resolved and
// white space collapsed, as the cell shows it.
QString CellText(QStringView Html) {
    // Character references need Qt's HTML parser to resolve; without any '&', a plain pass
    // dropping everything from '<' to '>' is enough, turning "<b> A </b>" into "A".
    if (Html.contains('&'))
        return QTextDocumentFragment::fromHtml(Html.toString()).toPlainText().simplified();
    QString text;
    text.reserve(Html.size());
    bool inTag = false;
    for (const QChar c : Html) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            text += c;
    }
    return text.simplified();
}

// Reads the page tag by tag, skipping comments and the content of style and
// script elements, which hold no tags.
class TTagReader {
public:
    explicit TTagReader(const QString& Html) : FHtml(Html) {}

    bool Next(TTag& Tag) {
        for (;;) {
            const qsizetype begin = FHtml.indexOf('<', FPos);
            if (begin < 0)
                return false;
            // A comment never closed skips to the end of the page, which ends the reading.
            if (QStringView(FHtml).mid(begin, 4) == u"<!--") {
                FPos = SkipPast(begin, QStringLiteral("-->"));
                continue;
            }
            qsizetype nameEnd = begin + 1;
            while (nameEnd < FHtml.size() && IsNameChar(FHtml[nameEnd]))
                ++nameEnd;
            const qsizetype close = FHtml.indexOf('>', nameEnd);
            // A '<' with no later '>' ends the reading too, so the rest of the page yields no
            // tags.
            if (close < 0)
                return false;
            Tag.Name = FHtml.mid(begin + 1, nameEnd - begin - 1).toLower();
            Tag.Begin = begin;
            Tag.End = close + 1;
            Tag.Text = QStringView(FHtml).mid(begin, Tag.End - begin);
            FPos = Tag.End;
            // Moves just past the first "</style" or "</script" in any case, so their content
            // yields no tags and their end tag is never returned.
            if (Tag.Name == "style" || Tag.Name == "script")
                FPos = SkipPast(FPos, "</" + Tag.Name);
            return true;
        }
    }

private:
    qsizetype SkipPast(qsizetype From, const QString& End) const {
        const qsizetype at = FHtml.indexOf(End, From, Qt::CaseInsensitive);
        return at < 0 ? FHtml.size() : at + End.size();
    }

    // Held by reference: the page must outlive the reader.
    const QString& FHtml;
    qsizetype FPos = 0;
};

// The table being read, and whether it is still a text table.
class TTableReader {
public:
    TTableReader(const QString& Html, qsizetype Begin) : FHtml(Html) { FTable.Begin = Begin; }

    // A tag inside the table, nested tables included.
    void Read(const TTag& Tag) {
        const QString& name = Tag.Name;
        // A nested table start, picture, caption, column tag or any tag whose text holds "span"
        // (colspan, rowspan, a span element) disqualifies the table; reading goes on, but Finish
        // then rejects it.
        if (name == "table" || name == "img" || name == "caption" || name == "col" ||
            name == "colgroup" || Tag.Text.contains(u"span", Qt::CaseInsensitive)) {
            FText = false;
            return;
        }
        // These tags also end any open cell at their '<'. The first row ends at the second "<tr"
        // or, with one row, at "</table"; "</tr" is never taken as its end.
        if (name == "tr" || name == "/tr" || name == "/table") {
            CloseCell(Tag.Begin);
            if ((name == "tr" && !FTable.Rows.empty()) || name == "/table")
                EndFirstRow(Tag.Begin);
            if (name == "tr") {
                FTable.Rows.emplace_back();
                FTable.GridRows = FTable.GridRows && IsGridRow(Tag.Text);
            }
        } else if (name == "td" || name == "th") {
            CloseCell(Tag.Begin);
            // A cell before any <tr> gets a row of its own, and the table then is not all grid
            // rows.
            if (FTable.Rows.empty()) {
                FTable.Rows.emplace_back();
                FTable.GridRows = false;
            }
            FCellBegin = Tag.End;
        } else if (name == "/td" || name == "/th") {
            CloseCell(Tag.Begin);
        }
    }

    // Ends the table at End; true when it is a text table of at least one cell.
    bool Finish(qsizetype End, THTMLTextTable& Table) {
        FTable.End = End;
        // 0 means not yet set: a cell's content lies past its table's "<table", so a real offset
        // is never 0.
        if (!FText || FTable.FirstCellEnd == 0)
            return false;
        Table = std::move(FTable);
        return true;
    }

private:
    void EndFirstRow(qsizetype At) {
        if (FTable.FirstRowEnd == 0)
            FTable.FirstRowEnd = At;
    }

    // A cell ends at its own end tag or at the next cell, row or table tag, so an unclosed <td>
    // still ends; its text runs from past its start tag to At.
    void CloseCell(qsizetype At) {
        if (FCellBegin < 0)
            return;
        if (FTable.FirstCellEnd == 0)
            FTable.FirstCellEnd = At;
        FTable.Rows.back() << CellText(QStringView(FHtml).mid(FCellBegin, At - FCellBegin));
        FCellBegin = -1;
    }

    const QString& FHtml;
    THTMLTextTable FTable;
    qsizetype FCellBegin = -1;
    bool FText = true;
};

} // namespace

std::vector<THTMLTextTable> FindTextTables(const QString& Html) {
    std::vector<THTMLTextTable> tables;
    TTagReader tags(Html);
    std::optional<TTableReader> table;
    int depth = 0;
    TTag tag;
    while (tags.Next(tag)) {
        // Only depth-1 tags and nested table starts reach the reader. A "</table" at depth 0 is
        // ignored, and a table still open at the page's end is dropped.
        if (tag.Name == "table") {
            if (depth++ == 0)
                table.emplace(Html, tag.Begin);
            else
                table->Read(tag);
        } else if (depth > 0 && tag.Name == "/table") {
            if (--depth > 0)
                continue;
            table->Read(tag);
            THTMLTextTable found;
            if (table->Finish(tag.End, found))
                tables.push_back(std::move(found));
            table.reset();
        } else if (depth == 1) {
            table->Read(tag);
        }
    }
    return tables;
}

namespace {

// Tables in page order.
QString PageWithTablesReplaced(const QString& Html,
                               const std::vector<const THTMLTextTable*>& Tables,
                               const std::function<QString(const THTMLTextTable&)>& Replacement) {
    QString page;
    qsizetype copied = 0;
    // Tables must be in page order and not overlap: "a[T1]b[T2]c" becomes "a" + R(T1) + "b" +
    // R(T2) + "c".
    for (const THTMLTextTable* table : Tables) {
        page += QStringView(Html).mid(copied, table->Begin - copied);
        page += Replacement(*table);
        copied = table->End;
    }
    page += QStringView(Html).mid(copied);
    return page;
}

} // namespace

QString PageToFirstCell(const QString& Html, const THTMLTextTable& Table, QChar Marker) {
    // Cut at the '<' ending the first cell's content, so only the tags before it set the formats;
    // the closing tags make a whole table again.
    return Html.left(Table.FirstCellEnd) + Marker + "</TD></TR></TABLE>";
}

QString PageWithTableMarkedAndTableCut(const QString& Html, const THTMLTextTable& Replaced,
                                       const THTMLTextTable* Cut, QChar Marker) {
    std::vector<const THTMLTextTable*> tables{&Replaced};
    if (Cut)
        tables.push_back(Cut);
    // Replaced is listed first, so Cut must lie after it in the page; tables are told apart by
    // address. Cut keeps Begin to FirstRowEnd, which is set for every table FindTextTables
    // returns.
    return PageWithTablesReplaced(Html, tables, [&](const THTMLTextTable& table) {
        if (&table == &Replaced)
            return QString("<P>") + Marker + "</P>";
        return Html.mid(table.Begin, table.FirstRowEnd - table.Begin) + "</TABLE>";
    });
}
