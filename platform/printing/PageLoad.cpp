#include "platform/printing/PageLoad.h"

#include "platform/printing/GridObject.h"
#include "platform/printing/HTMLTables.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <numeric>

namespace {

// Stands for the grid in the page until the grid replaces it, and marks the
// grid's first cell in the page its look is read from: a character of
// private use, which no page of ours holds.
constexpr QChar GridMarker(0xE000);
// Rows of the word list built in one step.
constexpr int RowsPerStep = 500;

constexpr qreal PixelsPerPoint = 96.0 / 72.0;

// The format of the first character of the cell, the marker in an empty one.
QTextCharFormat FirstCharFormat(const QTextTableCell& Cell) {
    QTextCursor cursor = Cell.firstCursorPosition();
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat();
}

// The page with the font sizes that Qt's style sheets lack written as a
// browser sizes them, of a medium of 12 points.
QString WithFontSizesQtKnows(const QString& Html) {
    static const QRegularExpression sizes(R"(font-size\s*:\s*(xx-small|x-small)\b)",
                                          QRegularExpression::CaseInsensitiveOption);
    QString page;
    qsizetype copied = 0;
    for (auto matches = sizes.globalMatch(Html); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        page += QStringView(Html).mid(copied, match.capturedStart(1) - copied);
        page += match.captured(1).size() == 7 ? "7.5pt" : "6.75pt";
        copied = match.capturedEnd(1);
    }
    page += QStringView(Html).mid(copied);
    return page;
}

bool IsLetterGrid(const THTMLTextTable& Table) {
    return Table.GridRows && std::all_of(Table.Rows.begin(), Table.Rows.end(), [](const auto& row) {
               return std::all_of(row.begin(), row.end(),
                                  [](const QString& cell) { return cell.size() <= 1; });
           });
}

// The grid with its look as Qt's parser read it from its first cell. A
// line height in per cent is of the row's font, the page's own.
std::shared_ptr<TLetterGrid> GridOf(THTMLTextTable& Found, QTextTable& Table,
                                    const QFont& PageFont) {
    auto grid = std::make_shared<TLetterGrid>();
    grid->Rows = std::move(Found.Rows);
    for (const QStringList& row : grid->Rows)
        grid->Columns = std::max(grid->Columns, int(row.size()));
    const QTextTableFormat format = Table.format();
    const QTextTableCell cell = Table.cellAt(0, 0);
    grid->Font = FirstCharFormat(cell).font();
    grid->Width = format.width();
    grid->Border = format.border();
    const QTextBlockFormat block = cell.firstCursorPosition().blockFormat();
    const qreal line = block.lineHeightType() == QTextBlockFormat::ProportionalHeight
                           ? block.lineHeight() / 100 * PageFont.pointSizeF() * PixelsPerPoint
                           : QFontMetricsF(grid->Font).height();
    grid->Inset = format.cellSpacing() + format.border() + format.cellPadding();
    grid->RowHeight = line + 2 * (format.cellPadding() + format.border()) + format.cellSpacing();
    return grid;
}

} // namespace

TPageLoad::TPageLoad(const QString& Html, std::unique_ptr<QTextDocument> Document)
    : FHtml(Html), FDocument(std::move(Document)), FPage(FDocument.get()) {}

TPageLoad::~TPageLoad() = default;

std::unique_ptr<QTextDocument> TPageLoad::TakeDocument() {
    if (!FBuilt || !FDocument)
        return nullptr;
    // Its layout made only now: one made earlier would lay the page out again
    // at every word.
    TGridObject::Register(*FDocument);
    return std::move(FDocument);
}

bool TPageLoad::Step() {
    switch (FStep) {
    case lsFindTables:
        FindTables();
        FStep = lsBuildPage;
        return true;
    case lsBuildPage:
        BuildPage();
        FBuilt = true;
        FStep = lsAppendRows;
        return FWordTable != nullptr && FRowsDone < FRowsTotal;
    case lsAppendRows:
        break;
    }
    return AppendRows();
}

void TPageLoad::FindTables() {
    FHtml = WithFontSizesQtKnows(FHtml);
    std::vector<THTMLTextTable> found = FindTextTables(FHtml);
    const auto grid = std::find_if(found.begin(), found.end(), IsLetterGrid);
    if (grid == found.end())
        return;
    FGrid = std::make_unique<THTMLTextTable>(std::move(*grid));
    if (grid + 1 != found.end()) {
        FWords = std::make_unique<THTMLTextTable>(std::move(grid[1]));
        FRowsTotal = int(FWords->Rows.size());
    }
}

void TPageLoad::BuildPage() {
    if (!FGrid) {
        FDocument->setHtml(FHtml);
        FHtml.clear();
        return;
    }
    FDocument->setHtml(PageWithTableMarkedAndTableCut(FHtml, *FGrid, FWords.get(), GridMarker));
    InsertGrid();
    FHtml.clear();
}

void TPageLoad::InsertGrid() {
    QTextDocument looks;
    looks.setDefaultFont(FDocument->defaultFont());
    looks.setHtml(PageToFirstCell(FHtml, *FGrid, GridMarker));
    QTextTable* parsed = looks.find(QString(GridMarker)).currentTable();
    QTextCursor at = FDocument->find(QString(GridMarker));
    if (!parsed || at.isNull())
        return;
    const std::shared_ptr<TLetterGrid> grid = GridOf(*FGrid, *parsed, FDocument->defaultFont());
    // The paragraph's space above, as a browser leaves it above a table.
    QTextBlockFormat line = at.blockFormat();
    line.setAlignment(parsed->format().alignment() & Qt::AlignHorizontal_Mask);
    line.setBottomMargin(0);
    at.setBlockFormat(line);
    TGridObject::Insert(at, grid);
    FindWordTable(at.position());
}

void TPageLoad::FindWordTable(int From) {
    if (!FWords)
        return;
    QTextCursor cursor(FPage);
    cursor.setPosition(From);
    while (!cursor.currentTable() && cursor.movePosition(QTextCursor::NextBlock)) {
    }
    FWordTable = cursor.currentTable();
    if (!FWordTable)
        return;
    const QTextTableCell first = FWordTable->cellAt(0, 0);
    FWordBlock = first.firstCursorPosition().blockFormat();
    FWordChars = FirstCharFormat(first);
    FRowsDone = FWordTable->rows();
    const int columns = std::accumulate(
        FWords->Rows.begin(), FWords->Rows.end(), FWordTable->columns(),
        [](int most, const QStringList& row) { return std::max(most, int(row.size())); });
    if (columns > FWordTable->columns())
        FWordTable->appendColumns(columns - FWordTable->columns());
    FLastTable = FWordTable;
    if (FRowsTotal <= FRowsDone + RowsPerStep)
        return;
    // Tables one after the other, their columns alike and nothing between.
    QTextTableFormat format = FWordTable->format();
    format.setColumnWidthConstraints(
        QVector<QTextLength>(columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
    FWordTable->setFormat(format);
    format.setTopMargin(0);
    FBatchFormat = format;
}

bool TPageLoad::AppendRows() {
    if (!FWordTable || !FPage)
        return false;
    const int count = std::min(RowsPerStep, FRowsTotal - FRowsDone);
    // One edit: a control showing the page lays out the batch once.
    QTextCursor edit(FPage);
    edit.beginEditBlock();
    QTextTable* table = BatchTable(count);
    QTextCursor cell = table->cellAt(table->rows() - count, 0).firstCursorPosition();
    for (int row = FRowsDone; row < FRowsDone + count; ++row) {
        const QStringList& words = FWords->Rows[row];
        for (int column = 0; column < table->columns(); ++column) {
            cell.setBlockFormat(FWordBlock);
            if (column < words.size())
                cell.insertText(words[column], FWordChars);
            cell.movePosition(QTextCursor::NextBlock);
        }
    }
    edit.endEditBlock();
    FRowsDone += count;
    return FRowsDone < FRowsTotal;
}

// The first batch goes into the word list's table, each later one into a
// table of its own after the last.
QTextTable* TPageLoad::BatchTable(int Count) {
    if (FLastTable == FWordTable && FWordTable->rows() == 1) {
        FWordTable->appendRows(Count);
        return FWordTable;
    }
    QTextCursor after(FPage);
    after.setPosition(FLastTable->lastPosition() + 1);
    FLastTable = after.insertTable(Count, FWordTable->columns(), FBatchFormat);
    return FLastTable;
}
