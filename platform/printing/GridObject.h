#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QTextLength>
#include <QTextObjectInterface>
#include <memory>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

// The letter grid of a puzzle's page, with its look as Qt's HTML parser reads
// it from the grid table's first cell.
struct TLetterGrid {
    std::vector<QStringList> Rows;
    int Columns = 0;
    // The letters' font, at the size the page asks.
    QFont Font;
    // The table's width, of the text's.
    QTextLength Width;
    // The width of the grid's lines.
    qreal Border = 0;
    // The row a browser gives a line of the cells' text: the line with the
    // cell's padding and border and the spacing between cells.
    qreal RowHeight = 0;
    // How far a letter keeps from its cell's lines.
    qreal Inset = 0;
};

// Lays out a letter grid as one object of a line of the page that never
// breaks across pages: square cells no taller than a browser's row and no
// wider than the page allows, each letter centred in its cell. Qt's own table
// of a 255 x 255 grid costs seconds and breaks across pages.
class TGridObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // Lays out the grids of Document from now on.
    static void Register(QTextDocument& Document);
    // Replaces the cursor's selection by Grid.
    static void Insert(QTextCursor& Cursor, const std::shared_ptr<const TLetterGrid>& Grid);
    // Fits the grid of Document, laid out on pages, to its pages. A page
    // that overflows one page only because of its grid gets a grid small
    // enough for one page, when that keeps its cells as large as its letters.
    // Otherwise a grid that does not fit in the space left on its page shrinks
    // to that space under the same condition, or goes whole to the next page,
    // shrunk there to the space below the paragraph's.
    static void FitOnPages(QTextDocument& Document);
    // The grid the line Block holds; null when it holds none.
    static const TLetterGrid* GridAt(const QTextBlock& Block);

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

private:
    using QObject::QObject;
};
