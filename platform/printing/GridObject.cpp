#include "platform/printing/GridObject.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <map>

Q_DECLARE_METATYPE(std::shared_ptr<const TLetterGrid>)

namespace {

constexpr int GridObjectType = QTextFormat::UserObject + 1;
enum TGridProperty {
    gpGrid = QTextFormat::UserProperty + 1,
    // The most the grid may take on its page, when less than the page.
    gpMaxHeight,
};

// A grid made smaller to fit its page keeps this much of its size.
constexpr qreal LeastGridShrink = 0.5;
// A line is a little higher than the object it holds.
constexpr qreal LineSlack = 2;
// Tries at fitting the grid, each a little smaller than the last.
constexpr int FitTries = 3;
constexpr qreal OneSheetStep = 4;

std::shared_ptr<const TLetterGrid> GridOf(const QTextFormat& Format) {
    return Format.property(gpGrid).value<std::shared_ptr<const TLetterGrid>>();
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

qreal TableWidth(const TLetterGrid& Grid, qreal Available) {
    const QTextLength& width = Grid.Width;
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

// The grid's size before it shrinks: square cells, no larger than a row.
QSizeF NaturalSize(const TLetterGrid& Grid, qreal Available) {
    const int columns = std::max(1, Grid.Columns);
    const qreal side = std::min(TableWidth(Grid, Available) / columns, Grid.RowHeight);
    return QSizeF(side * columns, side * qreal(Grid.Rows.size()));
}

QSizeF FittedSize(QSizeF Size, qreal MaxHeight) {
    if (MaxHeight <= 0 || Size.height() <= MaxHeight)
        return Size;
    return Size * (MaxHeight / Size.height());
}

QSizeF ObjectSize(const QTextDocument& Document, const QTextFormat& Format) {
    const std::shared_ptr<const TLetterGrid> grid = GridOf(Format);
    if (!grid)
        return QSizeF();
    const QSizeF natural = NaturalSize(*grid, TextWidth(Document));
    if (!Paginated(Document))
        return natural;
    const qreal most =
        Format.hasProperty(gpMaxHeight) ? Format.doubleProperty(gpMaxHeight) : BodyHeight(Document);
    return FittedSize(natural, most);
}

qreal PixelSize(const QFont& Font) {
    constexpr qreal PixelsPerPoint = 96.0 / 72.0;
    return Font.pixelSize() > 0 ? Font.pixelSize() : Font.pointSizeF() * PixelsPerPoint;
}

// Pen pixels wide on the device, Count lines evenly from From to To: the
// first starting at From, the last ending at To, the others centred.
std::vector<int> LineStarts(qreal From, qreal To, int Count, int Pen) {
    std::vector<int> starts;
    const int first = qRound(From), last = std::max(first, qRound(To) - Pen);
    for (int i = 0; i <= Count; ++i) {
        const qreal at = From + (To - From) * i / std::max(1, Count);
        starts.push_back(std::clamp(qRound(at - Pen / 2.0), first, last));
    }
    return starts;
}

// The grid's lines, each a whole number of the device's pixels wide and the
// closing ones inside the grid, so that all are alike at any resolution.
void DrawLines(QPainter& Painter, const QRectF& Rect, int Rows, int Columns, qreal Width) {
    if (Width <= 0)
        return;
    const QTransform toDevice = Painter.deviceTransform();
    const QRectF device = toDevice.mapRect(Rect);
    const int pen = std::max(1, qRound(Width * std::abs(toDevice.m11())));
    const int top = qRound(device.top()), bottom = qRound(device.bottom());
    const int left = qRound(device.left()), right = qRound(device.right());
    const qreal middle = pen / 2.0;
    Painter.save();
    Painter.resetTransform();
    // Lines, not rectangles: drawn smaller, as in a preview, a line thinner
    // than a pixel still shows.
    Painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap));
    for (const int x : LineStarts(device.left(), device.right(), Columns, pen))
        Painter.drawLine(QLineF(x + middle, top, x + middle, bottom));
    for (const int y : LineStarts(device.top(), device.bottom(), Rows, pen))
        Painter.drawLine(QLineF(left, y + middle, right, y + middle));
    Painter.restore();
}

// A cell's text laid out by Qt, in whatever fonts hold its letters.
struct TLaidOutLetter {
    QList<QGlyphRun> Runs;
    QSizeF Size;
};

TLaidOutLetter LayOutLetter(const QString& Text, const QFont& Font) {
    QTextLayout layout(Text, Font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return {layout.glyphRuns(), QSizeF(line.naturalTextWidth(), line.ascent() + line.descent())};
}

// The glyphs of many cells in one font, drawn in one call: a hundred where
// cell by cell takes tens of thousands.
struct TGlyphs {
    QRawFont Font;
    QVector<quint32> Indexes;
    QVector<QPointF> Positions;
};

void AddGlyphs(std::vector<TGlyphs>& All, const QGlyphRun& Run, const QPointF& Offset) {
    auto glyphs = std::find_if(All.begin(), All.end(),
                               [&](const TGlyphs& each) { return each.Font == Run.rawFont(); });
    if (glyphs == All.end())
        glyphs = All.insert(All.end(), TGlyphs{Run.rawFont(), {}, {}});
    glyphs->Indexes += Run.glyphIndexes();
    for (const QPointF& position : Run.positions())
        glyphs->Positions += position + Offset;
}

// Each letter centred in its cell of Side. The glyphs are placed one by one:
// text spaced to the cells would be spaced again at a printer's resolution.
void DrawLetters(QPainter& Painter, const TLetterGrid& Grid, const QRectF& Rect, qreal Side,
                 const QFont& Font) {
    std::map<QString, TLaidOutLetter> letters;
    std::vector<TGlyphs> glyphs;
    for (int row = 0; row < int(Grid.Rows.size()); ++row) {
        const QStringList& cells = Grid.Rows[row];
        for (int column = 0; column < cells.size(); ++column) {
            if (cells[column].isEmpty())
                continue;
            auto letter = letters.find(cells[column]);
            if (letter == letters.end())
                letter = letters.emplace(cells[column], LayOutLetter(cells[column], Font)).first;
            const QPointF cell = Rect.topLeft() + QPointF(column * Side, row * Side);
            const QPointF offset = cell + QPointF(Side - letter->second.Size.width(),
                                                  Side - letter->second.Size.height()) /
                                              2;
            for (const QGlyphRun& run : letter->second.Runs)
                AddGlyphs(glyphs, run, offset);
        }
    }
    Painter.setPen(Qt::black);
    for (const TGlyphs& each : glyphs) {
        QGlyphRun run;
        run.setRawFont(each.Font);
        run.setGlyphIndexes(each.Indexes);
        run.setPositions(each.Positions);
        Painter.drawGlyphRun(QPointF(), run);
    }
}

QTextBlock GridBlock(const QTextDocument& Document) {
    for (QTextBlock block = Document.firstBlock(); block.isValid(); block = block.next())
        if (TGridObject::GridAt(block))
            return block;
    return QTextBlock();
}

// Sets the most the grid of Block may take, or takes its limit away.
void SetMaxHeight(const QTextBlock& Block, qreal Height) {
    QTextCharFormat format = Block.begin().fragment().charFormat();
    if (Height > 0)
        format.setProperty(gpMaxHeight, Height);
    else
        format.clearProperty(gpMaxHeight);
    QTextCursor cursor(Block);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

qreal PageBottom(const QTextDocument& Document) {
    return Document.pageSize().height() - PageMargins(Document).bottom() - LineSlack;
}

// Shrinks the grid of Block until its line ends inside its page's body: the
// line is a little higher than the grid, by how much Qt decides.
void ShrinkToItsPage(QTextDocument& Document, const QTextBlock& Block, qreal Height) {
    QAbstractTextDocumentLayout& layout = *Document.documentLayout();
    const qreal pageHeight = Document.pageSize().height();
    for (int i = 0; i < FitTries; ++i) {
        SetMaxHeight(Block, Height);
        const QRectF line = layout.blockBoundingRect(Block);
        const qreal excess =
            line.bottom() - (int(line.top() / pageHeight) * pageHeight + PageBottom(Document));
        if (excess <= 0)
            return;
        Height -= excess;
    }
}

// Makes the grid of Block small enough for the page to fit one page, when
// that keeps its cells as large as its letters. A page of more than a page
// before its grid, one of the grid and one after is never tried: each try
// lays the whole page out again.
bool FitOnOnePage(QTextDocument& Document, const QTextBlock& Block) {
    if (Document.pageCount() > 3)
        return false;
    const TLetterGrid& grid = *TGridObject::GridAt(Block);
    const qreal least = PixelSize(grid.Font) * qreal(grid.Rows.size());
    QAbstractTextDocumentLayout& layout = *Document.documentLayout();
    // The rest of the page, with the grid next to nothing.
    SetMaxHeight(Block, 1);
    qreal room = PageBottom(Document) - layout.blockBoundingRect(Document.lastBlock()).bottom();
    for (int i = 0; i < FitTries && room >= least; ++i) {
        ShrinkToItsPage(Document, Block, room);
        if (Document.pageCount() == 1)
            return true;
        room -= OneSheetStep;
    }
    SetMaxHeight(Block, 0);
    return false;
}

// Fits the grid of Block in the room left on its page, or on the next.
void FitOnItsPage(QTextDocument& Document, const QTextBlock& Block) {
    QAbstractTextDocumentLayout& layout = *Document.documentLayout();
    const qreal pageHeight = Document.pageSize().height();
    // The room from the top of Block's line to the end of its page.
    const auto roomLeft = [&] {
        const qreal top = layout.blockBoundingRect(Block).top();
        return int(top / pageHeight) * pageHeight + PageBottom(Document) - top;
    };
    // Qt leaves a line that crosses the end of a page where it begins.
    const qreal height = layout.blockBoundingRect(Block).height();
    qreal left = roomLeft();
    if (height <= left)
        return;
    if (left < height * LeastGridShrink) {
        QTextBlockFormat nextPage = Block.blockFormat();
        nextPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(Block).setBlockFormat(nextPage);
        // The space the paragraph keeps above the grid there may leave less
        // than a page.
        left = roomLeft();
        if (height <= left)
            return;
    }
    ShrinkToItsPage(Document, Block, left);
}

} // namespace

void TGridObject::Register(QTextDocument& Document) {
    Document.documentLayout()->registerHandler(GridObjectType, new TGridObject(&Document));
}

void TGridObject::Insert(QTextCursor& Cursor, const std::shared_ptr<const TLetterGrid>& Grid) {
    QTextCharFormat object;
    object.setObjectType(GridObjectType);
    object.setProperty(gpGrid, QVariant::fromValue(Grid));
    Cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
}

void TGridObject::FitOnPages(QTextDocument& Document) {
    if (!Paginated(Document))
        return;
    const QTextBlock block = GridBlock(Document);
    if (!block.isValid())
        return;
    if (Document.pageCount() > 1 && FitOnOnePage(Document, block))
        return;
    FitOnItsPage(Document, block);
}

const TLetterGrid* TGridObject::GridAt(const QTextBlock& Block) {
    if (!Block.isValid() || Block.begin().atEnd())
        return nullptr;
    // The document's format keeps the grid.
    return GridOf(Block.begin().fragment().charFormat()).get();
}

QSizeF TGridObject::intrinsicSize(QTextDocument* doc, int posInDocument,
                                  const QTextFormat& format) {
    Q_UNUSED(posInDocument);
    return ObjectSize(*doc, format);
}

void TGridObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc,
                             int posInDocument, const QTextFormat& format) {
    Q_UNUSED(posInDocument);
    const std::shared_ptr<const TLetterGrid> grid = GridOf(format);
    if (!grid || grid->Rows.empty())
        return;
    const QSizeF natural = NaturalSize(*grid, TextWidth(*doc));
    const qreal scale = natural.height() > 0 ? rect.height() / natural.height() : 1;
    const qreal side = rect.height() / qreal(grid->Rows.size());
    QFont font = grid->Font;
    // At the page's size while that fits inside its cell.
    font.setPixelSize(
        std::max(1, qRound(std::min(PixelSize(grid->Font), side - 2 * grid->Inset * scale))));
    painter->save();
    DrawLines(*painter, rect, int(grid->Rows.size()), grid->Columns, grid->Border * scale);
    DrawLetters(*painter, *grid, rect, side, font);
    painter->restore();
}
