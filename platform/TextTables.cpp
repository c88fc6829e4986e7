#include "platform/TextTables.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <climits>

Q_DECLARE_METATYPE(std::shared_ptr<const TTextTable>)

namespace {

constexpr int TableObject = QTextFormat::UserObject + 1;
enum TTableProperty {
    tpTable = QTextFormat::UserProperty + 1,
    tpFirstRow,
    tpRowCount,
    // The most a grid may take on its page, when less than the page.
    tpMaxHeight,
};

// A grid kept with what precedes it on its page keeps this much of its size.
constexpr qreal LeastGridShrink = 0.5;
// A line is a little higher than the object it holds.
constexpr qreal LineSlack = 2;

std::shared_ptr<const TTextTable> TableOf(const QTextFormat& Format) {
    return Format.property(tpTable).value<std::shared_ptr<const TTextTable>>();
}

bool Paginated(const QTextDocument& Document) {
    return Document.pageSize().height() > 0 && Document.pageSize().height() < INT_MAX;
}

QMarginsF PageMargins(const QTextDocument& Document) {
    const QTextFrameFormat root = Document.rootFrame()->frameFormat();
    return QMarginsF(root.leftMargin() + root.padding(), root.topMargin() + root.padding(),
                     root.rightMargin() + root.padding(), root.bottomMargin() + root.padding());
}

// The width text lines take on the document's pages.
qreal TextWidth(const QTextDocument& Document) {
    const QMarginsF margins = PageMargins(Document);
    return std::max<qreal>(0, Document.pageSize().width() - margins.left() - margins.right());
}

qreal BodyHeight(const QTextDocument& Document) {
    const QMarginsF margins = PageMargins(Document);
    return Document.pageSize().height() - margins.top() - margins.bottom() - LineSlack;
}

qreal TableWidth(const TTextTable& Table, qreal Available) {
    const QTextLength& width = Table.Look.Width;
    switch (width.type()) {
    case QTextLength::PercentageLength:
        return Available * width.rawValue() / 100;
    case QTextLength::FixedLength:
        return std::min(Available, width.rawValue());
    case QTextLength::VariableLength:
        break;
    }
    return Available;
}

// A row as a browser draws it: its text line, the cell padding and borders,
// and the spacing between cells.
qreal RowHeight(const TTextTableLook& Look) {
    return Look.LineHeight + 2 * (Look.Padding + Look.Border) + Look.Spacing;
}

// The size of Count rows at their natural size, before a grid shrinks. A
// grid's cells are square, no larger than a row of text.
QSizeF NaturalSize(const TTextTable& Table, int Count, qreal Available) {
    const qreal width = TableWidth(Table, Available);
    if (!Table.Grid)
        return QSizeF(width, RowHeight(Table.Look) * Count);
    const int columns = std::max(1, Table.Columns);
    const qreal side = std::min(width / columns, RowHeight(Table.Look));
    return QSizeF(side * columns, side * Count);
}

QSizeF FittedSize(QSizeF Size, qreal MaxHeight) {
    if (MaxHeight <= 0 || Size.height() <= MaxHeight)
        return Size;
    return Size * (MaxHeight / Size.height());
}

qreal PixelSize(const QFont& Font) {
    constexpr qreal PixelsPerPoint = 96.0 / 72.0;
    return Font.pixelSize() > 0 ? Font.pixelSize() : Font.pointSizeF() * PixelsPerPoint;
}

int FirstRow(const QTextFormat& Format) {
    return Format.intProperty(tpFirstRow);
}

int RowCount(const QTextFormat& Format) {
    return Format.intProperty(tpRowCount);
}

QSizeF ObjectSize(const QTextDocument& Document, const QTextFormat& Format) {
    const std::shared_ptr<const TTextTable> table = TableOf(Format);
    if (!table)
        return QSizeF();
    const QSizeF natural = NaturalSize(*table, RowCount(Format), TextWidth(Document));
    if (!table->Grid || !Paginated(Document))
        return natural;
    const qreal most =
        Format.hasProperty(tpMaxHeight) ? Format.doubleProperty(tpMaxHeight) : BodyHeight(Document);
    return FittedSize(natural, most);
}

// How the rows of a table are drawn at a rectangle, their natural size
// shrunk by Scale.
struct TCellLayout {
    TCellLayout(const TTextTable& Table, int Count, const QRectF& Rect, qreal Scale)
        : Rect(Rect), ColumnWidth(Rect.width() / std::max(1, Table.Columns)),
          RowHeight(Rect.height() / std::max(1, Count)),
          Inset((Table.Look.Spacing + Table.Look.Border + Table.Look.Padding) * Scale),
          Font(Table.Look.Font), Border(Qt::black) {
        qreal fontSize = PixelSize(Table.Look.Font) * Scale;
        // A letter fills a small grid cell at most.
        if (Table.Grid)
            fontSize = std::min({fontSize, ColumnWidth - 2 * Inset, RowHeight - 2 * Inset});
        Font.setPixelSize(std::max(1, qRound(fontSize)));
        Border.setWidthF(Table.Look.Border * Scale);
    }

    QRectF Cell(int Row, int Column) const {
        return QRectF(Rect.left() + Column * ColumnWidth, Rect.top() + Row * RowHeight, ColumnWidth,
                      RowHeight);
    }

    QRectF Rect;
    qreal ColumnWidth, RowHeight, Inset;
    QFont Font;
    QPen Border;
};

// Each cell on its own: its border, its text cut to its width.
void DrawCells(QPainter& Painter, const TTextTable& Table, int First, int Count,
               const TCellLayout& Layout) {
    const TTextTableLook& look = Table.Look;
    const QFontMetricsF metrics(Layout.Font);
    const qreal spacing = Layout.Inset - look.Padding - look.Border;
    Painter.setFont(Layout.Font);
    for (int row = 0; row < Count; ++row) {
        const QStringList& cells = Table.Rows[First + row];
        for (int column = 0; column < cells.size(); ++column) {
            const QRectF cell = Layout.Cell(row, column);
            if (look.Border > 0) {
                Painter.setPen(Layout.Border);
                Painter.drawRect(cell.adjusted(spacing, spacing, 0, 0));
            }
            const QRectF text =
                cell.adjusted(Layout.Inset, Layout.Inset, -Layout.Inset, -Layout.Inset);
            Painter.setPen(Qt::black);
            Painter.drawText(text, int(look.CellAlignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                             metrics.elidedText(cells[column], Qt::ElideRight, text.width()));
        }
    }
}

// The letters of one grid row, each centred in its cell. The glyphs are
// placed one by one: spacing text to the cells would be scaled again by a
// printer's resolution.
void DrawGridRow(QPainter& Painter, const QRawFont& Font, const QStringList& Cells,
                 const QPointF& Baseline, qreal ColumnWidth) {
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    for (int column = 0; column < Cells.size(); ++column) {
        const QVector<quint32> glyph = Font.glyphIndexesForString(Cells[column]);
        if (glyph.isEmpty())
            continue;
        const qreal advance = Font.advancesForGlyphIndexes({glyph[0]}).value(0).x();
        glyphs << glyph[0];
        positions << Baseline + QPointF(column * ColumnWidth + (ColumnWidth - advance) / 2, 0);
    }
    QGlyphRun run;
    run.setRawFont(Font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    Painter.drawGlyphRun(QPointF(), run);
}

// A grid of fixed-pitch letters, its lines drawn whole and each row one
// run of glyphs: some hundred calls where cell by cell takes a hundred
// thousand.
void DrawGrid(QPainter& Painter, const TTextTable& Table, const TCellLayout& Layout) {
    const QRectF& rect = Layout.Rect;
    const int rows = int(Table.Rows.size());
    if (Table.Look.Border > 0) {
        Painter.setPen(Layout.Border);
        for (int row = 0; row <= rows; ++row)
            Painter.drawLine(QLineF(rect.left(), rect.top() + row * Layout.RowHeight, rect.right(),
                                    rect.top() + row * Layout.RowHeight));
        for (int column = 0; column <= Table.Columns; ++column)
            Painter.drawLine(QLineF(rect.left() + column * Layout.ColumnWidth, rect.top(),
                                    rect.left() + column * Layout.ColumnWidth, rect.bottom()));
    }
    const QRawFont font = QRawFont::fromFont(Layout.Font);
    const qreal baseline = (Layout.RowHeight + font.ascent() - font.descent()) / 2;
    Painter.setPen(Qt::black);
    for (int row = 0; row < rows; ++row)
        DrawGridRow(Painter, font, Table.Rows[row],
                    QPointF(rect.left(), rect.top() + row * Layout.RowHeight + baseline),
                    Layout.ColumnWidth);
}

} // namespace

void TTextTables::Register(QTextDocument& Document) {
    Document.documentLayout()->registerHandler(TableObject, new TTextTables(&Document));
}

void TTextTables::InsertRows(QTextCursor& Cursor, const std::shared_ptr<const TTextTable>& Table,
                             int First, int Count) {
    QTextCharFormat object;
    object.setObjectType(TableObject);
    object.setProperty(tpTable, QVariant::fromValue(Table));
    const int perLine = Table->Grid ? Count : 1;
    QTextBlockFormat line = Cursor.blockFormat();
    line.setTopMargin(0);
    for (int row = First; row < First + Count; row += perLine) {
        if (row > 0)
            Cursor.insertBlock(line);
        object.setProperty(tpFirstRow, row);
        object.setProperty(tpRowCount, perLine);
        Cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    }
}

void TTextTables::FitGridsOnTheirPages(QTextDocument& Document) {
    if (!Paginated(Document))
        return;
    QAbstractTextDocumentLayout& layout = *Document.documentLayout();
    const qreal pageHeight = Document.pageSize().height();
    const qreal pageBottom = pageHeight - PageMargins(Document).bottom() - LineSlack;
    // The room from the top of Block's line to the end of its page.
    const auto roomLeft = [&](const QTextBlock& Block) {
        const qreal top = layout.blockBoundingRect(Block).top();
        return int(top / pageHeight) * pageHeight + pageBottom - top;
    };
    for (QTextBlock block = Document.firstBlock(); block.isValid(); block = block.next()) {
        const TTextTable* table = TableAt(block);
        if (!table || !table->Grid)
            continue;
        // Qt leaves a line that crosses the end of a page where it begins.
        const qreal height = layout.blockBoundingRect(block).height();
        qreal left = roomLeft(block);
        if (height <= left)
            continue;
        QTextCursor cursor(block);
        if (left < height * LeastGridShrink) {
            QTextBlockFormat nextPage = block.blockFormat();
            nextPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(nextPage);
            // The space the paragraph keeps above the grid there may leave
            // less than a page.
            left = roomLeft(block);
            if (height <= left)
                continue;
        }
        QTextCharFormat fitted = block.begin().fragment().charFormat();
        fitted.setProperty(tpMaxHeight, left);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fitted);
    }
}

const TTextTable* TTextTables::TableAt(const QTextBlock& Block) {
    if (!Block.isValid() || Block.begin().atEnd())
        return nullptr;
    // The document's format keeps the table.
    return TableOf(Block.begin().fragment().charFormat()).get();
}

QSizeF TTextTables::intrinsicSize(QTextDocument* doc, int posInDocument,
                                  const QTextFormat& format) {
    Q_UNUSED(posInDocument);
    return ObjectSize(*doc, format);
}

void TTextTables::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc,
                             int posInDocument, const QTextFormat& format) {
    Q_UNUSED(posInDocument);
    const std::shared_ptr<const TTextTable> table = TableOf(format);
    if (!table)
        return;
    const QSizeF natural = NaturalSize(*table, RowCount(format), TextWidth(*doc));
    const qreal scale = natural.height() > 0 ? rect.height() / natural.height() : 1;
    const TCellLayout layout(*table, RowCount(format), rect, scale);
    painter->save();
    // Letters of cells too small for them stay inside the table.
    painter->setClipRect(rect, Qt::IntersectClip);
    if (table->Grid && QFontInfo(layout.Font).fixedPitch())
        DrawGrid(*painter, *table, layout);
    else
        DrawCells(*painter, *table, FirstRow(format), RowCount(format), layout);
    painter->restore();
}
