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

// How a table of text cells looks: its format and its cells' as Qt's HTML
// parser reads them from the table's first cell.
struct TTextTableLook {
    QFont Font;
    Qt::Alignment CellAlignment = Qt::AlignLeft;
    Qt::Alignment Alignment = Qt::AlignLeft;
    QTextLength Width;
    qreal Border = 0;
    qreal Spacing = 0;
    qreal Padding = 0;
    // The height of a cell's line, in pixels.
    qreal LineHeight = 0;
};

struct TTextTable {
    std::vector<QStringList> Rows;
    int Columns = 0;
    TTextTableLook Look;
    // Every cell holds one character at most: a letter grid.
    bool Grid = false;
};

// Lays out tables of text cells as a browser prints them, each row one line
// of the document: columns of equal width across the table's width, rows as
// high as a line of their text. A letter grid is one line of square cells
// (no taller than a browser's row) that never breaks across pages; where it
// is taller than a page it shrinks to fit. Qt's own tables cost seconds for
// ten thousand cells and give the paragraph in each cell its full margins.
class TTextTables : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // Lays out the text tables of Document from now on.
    static void Register(QTextDocument& Document);
    // Writes the rows [First, First + Count) of Table as lines at the cursor,
    // a grid as one line, each line a block of its own; the first row goes
    // into the cursor's block, which keeps its top margin for the table.
    static void InsertRows(QTextCursor& Cursor, const std::shared_ptr<const TTextTable>& Table,
                           int First, int Count);
    // Shrinks every grid that does not fit in the space left on its page to
    // that space, when that keeps it at half its size or more; it goes whole
    // to the next page otherwise, shrunk there to the space below the
    // paragraph's. Document is laid out on pages.
    static void FitGridsOnTheirPages(QTextDocument& Document);
    // The table whose rows the line Block holds; null when it holds none.
    static const TTextTable* TableAt(const QTextBlock& Block);

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

private:
    using QObject::QObject;
};
