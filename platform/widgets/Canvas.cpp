/*
 * Draws on a QImage with pen, brush and font, and keeps a font's metrics. TFont turns its Height
 * into a Qt pixel size and keeps metrics, text extents and prepared layouts in mutable caches that
 * Changed drops whenever family, style or height change. TCanvas routes each figure through
 * WithPainter, which uses the painter BeginPaint opened (its state saved around each figure) or a
 * temporary one. DrawText breaks text with TextLines, places each line by the flags and draws it
 * through DrawTextLine with the font's kept layout. MoveTo's pen position is shared by LineTo and
 * TextOut.
 */
#include "platform/widgets/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPixelsPerInch = 96;
// A negative height is the character height. Size() turns it back into points: MulDiv(-11, 72, 96)
// is (-792 - 48) / 96, which truncates to -8, so the font is 8 points.
constexpr int kDefaultHeight = -11; // 8 points
const QString kEllipsis = QStringLiteral("...");

// Rounds half away from zero, and multiplies in 64 bits so the product cannot overflow. SetSize(8)
// gives MulDiv(8, 96, 72) = (768 + 36) / 72 = 11.
int MulDiv(int number, int numerator, int denominator) {
    const int64_t product = int64_t(number) * numerator;
    const int64_t half = denominator / 2;
    return int((product >= 0 ? product + half : product - half) / denominator);
}

// Beyond this the font engine's metrics overflow; no screen needs more.
constexpr int kMaxPixelSize = 16384;
// When the cache reaches this many texts, Kept clears all of them rather than removing one.
constexpr int kMaxKeptTexts = 256;

int CellHeightAt(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// The largest pixel size whose cell height (ascent plus descent) is at most
// cellHeight; at least 1. A glyph's cell is never shorter than its pixel
// size, so the search stays within 1..cellHeight.
int PixelSizeForCellHeight(const QFont& font, int cellHeight) {
    int low = 1;
    int high = std::min(cellHeight, kMaxPixelSize);
    while (low < high) {
        // Rounding middle up means low = middle always moves forward, so the search ends with low
        // == high.
        const int middle = low + (high - low + 1) / 2;
        if (CellHeightAt(font, middle) <= cellHeight)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The picture with every pixel of its bottom-left colour made transparent.
QImage TransparentCopy(const QImage& picture) {
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
    if (copy.isNull())
        return copy;
    // Alpha is forced to opaque on both sides of the test, so only the colour decides. Matching
    // pixels become fully transparent.
    const QRgb key = copy.pixel(0, copy.height() - 1) | 0xFF000000u;
    for (int y = 0; y < copy.height(); ++y) {
        // ARGB32 stores one 32-bit value per pixel, so a scan line can be read as QRgb values.
        QRgb* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return copy;
}

bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

QStringList ExplicitLines(const QString& text) {
    QString unified = text;
    // The CRLF pair is replaced before a lone CR. Otherwise "a\r\nb" would become "a\n\nb" and
    // gain an empty line.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QChar('\r'), QChar('\n'));
    return unified.split(QChar('\n'));
}

// Breaks one paragraph between words so that each line fits width; a word
// wider than width stays whole on its own line.
QStringList WrapWords(const QString& paragraph, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString current;
    // Splitting on single spaces keeps empty words for a run of spaces.
    for (const QString& word : paragraph.split(QChar(' '))) {
        const QString candidate = current.isEmpty() ? word : current + QChar(' ') + word;
        // A word that starts an empty line is taken even when it is too wide, so it is never
        // split.
        if (current.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
            current = candidate;
            continue;
        }
        lines << current;
        current = word;
    }
    // The last line is always pushed, so an empty paragraph still gives one line and DrawText
    // still spends a line height on it.
    lines << current;
    return lines;
}

QString ElideEnd(const QString& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    // Shortens the line one character at a time until text plus "..." fits. If nothing fits, only
    // the ellipsis is returned, which may itself be wider than width.
    for (int length = line.size() - 1; length > 0; --length) {
        const QString shortened = line.left(length) + kEllipsis;
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    return kEllipsis;
}

int AlignedLeft(const TRect& rect, int lineWidth, uint32_t flags) {
    // Centre wins when both horizontal flags are set.
    if (flags & dtCenter)
        return rect.Left + (rect.Width() - lineWidth) / 2;
    if (flags & dtRight)
        return rect.Right - lineWidth;
    return rect.Left;
}

int FirstLineTop(const TRect& rect, int lineHeight, uint32_t flags) {
    // Text with more than one line always starts at the top.
    if (!(flags & dtSingleLine))
        return rect.Top;
    if (flags & dtBottom)
        return rect.Bottom - lineHeight;
    if (flags & dtVCenter)
        return rect.Top + (rect.Height() - lineHeight) / 2;
    return rect.Top;
}

} // namespace

TFont::TFont() {
    FFont.setFamily(QStringLiteral("Arial"));
    SetHeight(kDefaultHeight);
}

void TFont::SetName(const QString& name) {
    FFont.setFamily(name);
    // The height is applied again because a positive cell height gives a different pixel size in
    // another family.
    ApplyHeight();
}

void TFont::SetBold(bool bold) {
    FFont.setBold(bold);
    Changed();
}

void TFont::SetItalic(bool italic) {
    FFont.setItalic(italic);
    Changed();
}

void TFont::SetStrikeOut(bool strikeOut) {
    FFont.setStrikeOut(strikeOut);
    Changed();
}

int TFont::Size() const {
    return -MulDiv(FHeight, 72, kPixelsPerInch);
}

void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, kPixelsPerInch, 72));
}

void TFont::SetHeight(int pixels) {
    // A height of zero falls back to the default.
    FHeight = pixels == 0 ? kDefaultHeight : pixels;
    ApplyHeight();
}

void TFont::ApplyHeight() {
    // The 64-bit negation keeps the most negative int from overflowing before the cap is applied.
    if (FHeight < 0)
        FFont.setPixelSize(int(std::min<int64_t>(-int64_t(FHeight), kMaxPixelSize)));
    else
        FFont.setPixelSize(PixelSizeForCellHeight(FFont, FHeight));
    Changed();
}

void TFont::Changed() {
    // Every change to FFont must end here, or the cached metrics and extents go stale. The colour
    // is not cached, so SetColor skips this.
    FMetrics.reset();
    FTexts.clear();
}

const QFontMetrics& TFont::Metrics() const {
    if (!FMetrics)
        FMetrics.emplace(FFont);
    return *FMetrics;
}

// The returned reference lives in the hash, so it is good only until the next insert or clear.
TFont::TKeptText& TFont::Kept(const QString& text) const {
    const auto known = FTexts.find(text);
    if (known != FTexts.end())
        return *known;
    // Texts drawn once (a caption, a title) would only fill the store.
    if (FTexts.size() >= kMaxKeptTexts)
        FTexts.clear();
    // The layout stays empty until LaidOut first needs it.
    return *FTexts.insert(text, {QSize(Metrics().horizontalAdvance(text), Metrics().height()), {}});
}

QSize TFont::TextExtent(const QString& text) const {
    return Kept(text).Extent;
}

const QStaticText& TFont::LaidOut(const QString& text) const {
    TKeptText& kept = Kept(text);
    if (!kept.Layout) {
        kept.Layout.emplace(text);
        kept.Layout->setTextFormat(Qt::PlainText);
        kept.Layout->prepare(QTransform(), FFont);
    }
    return *kept.Layout;
}

TCanvas::TCanvas(QImage* target) : FTarget(target) {}

TCanvas::~TCanvas() = default;

void TCanvas::BeginPaint() {
    // The depth counts even when there is no image, so nested pairs stay balanced. Only the
    // outermost call opens the painter.
    if (FPaintDepth++ == 0 && CanDraw())
        FPainter = std::make_unique<QPainter>(FTarget);
}

void TCanvas::EndPaint() {
    // An extra EndPaint with no open pair does nothing.
    if (FPaintDepth > 0 && --FPaintDepth == 0)
        FPainter.reset();
}

template <typename Painting> void TCanvas::WithPainter(Painting draw) {
    if (FPainter) {
        // Pen, brush, clip and hints set by one figure do not leak into the next one.
        FPainter->save();
        draw(*FPainter);
        FPainter->restore();
        return;
    }
    QPainter painter(FTarget);
    draw(painter);
}

QFont FormFont(const QString& name, int points) {
    TFont font;
    font.SetName(name);
    font.SetSize(points);
    return font.Handle();
}

void TCanvas::FillBox(QPainter& painter, int x, int y, int width, int height, TColor colour) {
    if (width > 0 && height > 0)
        painter.fillRect(x, y, width, height, ToQColor(colour));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!CanDraw())
        return;
    // Swapping the corners lets callers give any two opposite corners.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const int width = x2 - x1;
    const int height = y2 - y1;
    WithPainter([&](QPainter& painter) {
        if (FBrush.Style() == bsSolid)
            FillBox(painter, x1, y1, width, height, FBrush.Color());
        // The outline lies inside the figure, so a wide pen never grows it.
        const int pen = std::min({FPen.Width(), width, height});
        FillBox(painter, x1, y1, width, pen, FPen.Color());
        FillBox(painter, x1, y2 - pen, width, pen, FPen.Color());
        FillBox(painter, x1, y1, pen, height, FPen.Color());
        FillBox(painter, x2 - pen, y1, pen, height, FPen.Color());
    });
}

void TCanvas::FillRect(const TRect& rect) {
    if (FBrush.Style() != bsSolid || !CanDraw())
        return;
    WithPainter([&](QPainter& painter) {
        FillBox(painter, rect.Left, rect.Top, rect.Width(), rect.Height(), FBrush.Color());
    });
}

void TCanvas::MoveTo(int x, int y) {
    FPenX = x;
    FPenY = y;
}

void TCanvas::LineTo(int x, int y) {
    const int x0 = FPenX;
    const int y0 = FPenY;
    // The pen moves even when nothing can be drawn.
    MoveTo(x, y);
    if (!CanDraw())
        return;
    if (FPen.Width() > 1) {
        WithPainter([&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ToQColor(FPen.Color()), FPen.Width(), Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x + 0.5, y + 0.5));
        });
        return;
    }
    // Bresenham, leaving out the end point.
    const QRgb colour = ToQColor(FPen.Color()).rgb();
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int stepX = x0 < x ? 1 : -1;
    const int stepY = y0 < y ? 1 : -1;
    int error = dx + dy;
    for (int px = x0, py = y0; px != x || py != y;) {
        // Pixels off the image are skipped.
        if (FTarget->valid(px, py))
            FTarget->setPixel(px, py, colour);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!CanDraw())
        return;
    WithPainter([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ToQColor(FPen.Color()), FPen.Width()));
        if (FBrush.Style() == bsSolid)
            painter.setBrush(ToQColor(FBrush.Color()));
        // The stroke is centred on the path, so insetting by half the pen keeps it inside. With
        // x1=0, x2=10 and pen 2, the path runs from 1 to 9 and the stroke covers 0 to 10.
        const double inset = FPen.Width() / 2.0;
        painter.drawEllipse(
            QRectF(x1 + inset, y1 + inset, (x2 - x1) - FPen.Width(), (y2 - y1) - FPen.Width()));
    });
}

void TCanvas::DrawTextLine(int x, int y, const QString& text, const TRect* clip) {
    if (!CanDraw())
        return;
    // The background box is the cached extent: the advance width by the line height.
    const QSize extent = TextExtent(text);
    WithPainter([&](QPainter& painter) {
        if (clip)
            painter.setClipRect(clip->Left, clip->Top, clip->Width(), clip->Height());
        if (FBrush.Style() == bsSolid)
            painter.fillRect(x, y, extent.width(), extent.height(), ToQColor(FBrush.Color()));
        painter.setFont(FFont.Handle());
        painter.setPen(ToQColor(FFont.Color()));
        // A kept layout draws the very pixels drawText does, without shaping
        // the text again; a control character is left to drawText's rules.
        if (HasControlCharacter(text))
            painter.drawText(QPoint(x, y + FFont.Metrics().ascent()), text);
        else
            painter.drawStaticText(QPoint(x, y), FFont.LaidOut(text));
    });
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    DrawTextLine(x, y, text, nullptr);
    // Leaves the pen just after the text.
    MoveTo(x + TextWidth(text), y);
}

QSize TCanvas::TextExtent(const QString& text) const {
    return FFont.TextExtent(text);
}

QStringList TCanvas::TextLines(const TRect& rect, const QString& text, uint32_t flags) const {
    const QFontMetrics& metrics = FFont.Metrics();
    QStringList lines;
    if (flags & dtSingleLine)
        lines << text;
    else
        for (const QString& paragraph : ExplicitLines(text))
            lines << ((flags & dtWordBreak) ? WrapWords(paragraph, metrics, rect.Width())
                                            : QStringList{paragraph});
    // The ellipsis is applied after wrapping, to each line separately.
    if (flags & dtEndEllipsis)
        for (QString& line : lines)
            line = ElideEnd(line, metrics, rect.Width());
    return lines;
}

void TCanvas::DrawText(const TRect& rect, const QString& text, uint32_t flags) {
    const QFontMetrics& metrics = FFont.Metrics();
    const int lineHeight = metrics.height();
    int top = FirstLineTop(rect, lineHeight, flags);
    for (const QString& line : TextLines(rect, text, flags)) {
        // A line starting at or below Bottom stops the drawing. A line partly below is drawn but
        // clipped to rect.
        if (top >= rect.Bottom)
            break;
        // Empty lines draw nothing but still advance top.
        if (!line.isEmpty())
            DrawTextLine(AlignedLeft(rect, metrics.horizontalAdvance(line), flags), top, line,
                         &rect);
        top += lineHeight;
    }
}

void TCanvas::Draw(int x, int y, const QImage& picture, bool transparent) {
    if (!CanDraw())
        return;
    WithPainter([&](QPainter& painter) {
        // A transparent picture is copied and keyed again on every call.
        painter.drawImage(x, y, transparent ? TransparentCopy(picture) : picture);
    });
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& picture, bool transparent) {
    if (!CanDraw())
        return;
    WithPainter([&](QPainter& painter) {
        painter.drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                          transparent ? TransparentCopy(picture) : picture);
    });
}
