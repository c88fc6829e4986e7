#include "platform/PageLoad.h"

#include "platform/HTMLTables.h"
#include "platform/TextTables.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace {

// Stands for a text table in the page until its rows replace it, and marks
// the first cell of each in the page its look is read from: a character of
// private use, which no page of ours holds.
constexpr QChar TableMarker(0xE000);
// Rows laid out in one step.
constexpr int RowsPerStep = 2000;

constexpr qreal PixelsPerPoint = 96.0 / 72.0;

// The font of the first character of the cell, the marker in an empty one.
QFont FontOfFirstCell(const QTextTableCell& Cell) {
    QTextCursor cursor = Cell.firstCursorPosition();
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().font();
}

// The look of a table as Qt's parser read it from its first cell. A line
// height in per cent is of the row's font, the page's own.
TTextTableLook LookOf(QTextTable& Table, const QFont& PageFont) {
    TTextTableLook look;
    const QTextTableFormat format = Table.format();
    look.Alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    look.Width = format.width();
    look.Border = format.border();
    look.Spacing = format.cellSpacing();
    look.Padding = format.cellPadding();
    const QTextTableCell cell = Table.cellAt(0, 0);
    look.Font = FontOfFirstCell(cell);
    const QTextBlockFormat block = cell.firstCursorPosition().blockFormat();
    look.CellAlignment = block.alignment() & Qt::AlignHorizontal_Mask;
    look.LineHeight = block.lineHeightType() == QTextBlockFormat::ProportionalHeight
                          ? block.lineHeight() / 100 * PageFont.pointSizeF() * PixelsPerPoint
                          : QFontMetricsF(look.Font).height();
    return look;
}

std::shared_ptr<TTextTable> TableOf(THTMLTextTable& Found, const TTextTableLook& Look) {
    auto table = std::make_shared<TTextTable>();
    table->Rows = std::move(Found.Rows);
    table->Look = Look;
    table->Grid = true;
    for (const QStringList& row : table->Rows) {
        table->Columns = std::max(table->Columns, int(row.size()));
        table->Grid = table->Grid && std::all_of(row.begin(), row.end(), [](const QString& cell) {
                          return cell.size() <= 1;
                      });
    }
    return table;
}

} // namespace

struct TPageLoad::TPendingTable {
    std::shared_ptr<const TTextTable> Table;
    // Selects the marker, then stands after the last row written.
    QTextCursor At;
    int RowsDone = 0;
};

TPageLoad::TPageLoad(const QString& Html, std::unique_ptr<QTextDocument> Document)
    : FHtml(Html), FDocument(std::move(Document)) {}

TPageLoad::~TPageLoad() = default;

std::unique_ptr<QTextDocument> TPageLoad::TakeDocument() {
    FTables.clear();
    return std::move(FDocument);
}

bool TPageLoad::Step() {
    switch (FStep) {
    case lsFindTables:
        FFound = FindTextTables(FHtml);
        for (const THTMLTextTable& table : FFound)
            FRowsTotal += int(table.Rows.size());
        FStep = lsBuildPage;
        return true;
    case lsBuildPage:
        BuildPage();
        FStep = lsInsertRows;
        return !FTables.empty();
    case lsInsertRows:
        break;
    }
    return InsertRows();
}

void TPageLoad::BuildPage() {
    QTextDocument looks;
    looks.setDefaultFont(FDocument->defaultFont());
    looks.setHtml(PageWithFirstCells(FHtml, FFound, TableMarker));
    QTextCursor firstCell(&looks);

    FDocument->setHtml(PageWithMarkers(FHtml, FFound, TableMarker));
    FHtml.clear();
    TTextTables::Register(*FDocument);
    size_t next = 0;
    for (QTextBlock block = FDocument->begin(); block.isValid() && next < FFound.size();
         block = block.next()) {
        if (block.text().trimmed() != TableMarker)
            continue;
        THTMLTextTable& found = FFound[next++];
        firstCell = looks.find(QString(TableMarker), firstCell);
        QTextTable* parsed = firstCell.currentTable();
        const TTextTableLook look =
            parsed ? LookOf(*parsed, FDocument->defaultFont()) : TTextTableLook();
        QTextCursor at(block);
        // A paragraph's space above, as a browser leaves it above a table.
        QTextBlockFormat line = block.blockFormat();
        line.setAlignment(look.Alignment);
        line.setBottomMargin(0);
        at.setBlockFormat(line);
        at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        FTables.push_back({TableOf(found, look), at, 0});
    }
    FFound.clear();
}

bool TPageLoad::InsertRows() {
    int budget = RowsPerStep;
    while (budget > 0 && FCurrent < FTables.size()) {
        TPendingTable& pending = FTables[FCurrent];
        const int rows = int(pending.Table->Rows.size());
        const int count = pending.Table->Grid ? rows : std::min(budget, rows - pending.RowsDone);
        TTextTables::InsertRows(pending.At, pending.Table, pending.RowsDone, count);
        pending.RowsDone += count;
        FRowsDone += count;
        budget -= count;
        if (pending.RowsDone == rows)
            ++FCurrent;
    }
    return FCurrent < FTables.size();
}
