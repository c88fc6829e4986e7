/*
 * Tests TCanvas drawing onto a QImage. Each test fills a white image, draws through the canvas's
 * pen, brush and font, then reads pixels back and compares them with colours converted by
 * ToQColor. Shapes leave out their right and bottom edge and lines leave out their end point. Text
 * is placed by its extent and split into lines by TextLines, and a transparent picture leaves out
 * one colour. A canvas over a null image must draw nothing.
 */
#include "platform/widgets/Canvas.h"

#include <QRect>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Compared as QRgb, so a TColor matches a pixel read with QImage::pixel in the same form, opaque
// alpha included.
QRgb Rgb(TColor colour) {
    return ToQColor(colour).rgb();
}

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The bounding box of every pixel that is not the background colour.
QRect InkBox(const QImage& image, QRgb background) {
    // Starts as a null rectangle and is united with each inked pixel, so an image with no ink
    // gives a null box, which callers check with isNull.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(Canvas, RectangleLeavesOutItsRightAndBottomEdge) {
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clRed);
    canvas.Brush().SetColor(clBlue);
    // Rectangle(2, 2, 7, 6) covers columns 2 to 6 and rows 2 to 5. The red pen draws the ring on
    // those edges, the blue brush fills columns 3 to 5 of rows 3 and 4, and column 7 and row 6
    // stay white.
    canvas.Rectangle(2, 2, 7, 6);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 2 && y < 6;
            const bool outline = inside && (x == 2 || x == 6 || y == 2 || y == 5);
            const QRgb expected = !inside ? Rgb(clWhite) : outline ? Rgb(clRed) : Rgb(clBlue);
            EXPECT_EQ(expected, image.pixel(x, y)) << x << "," << y;
        }
}

TEST(Canvas, ClearBrushDrawsOnlyTheOutline) {
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(&image);
    // With bsClear the brush paints nothing: Rectangle draws only the default black outline, and
    // even FillRect over the whole image leaves the inside white.
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(1, 1, 8, 8);
    EXPECT_EQ(Rgb(clBlack), image.pixel(1, 1));
    EXPECT_EQ(Rgb(clWhite), image.pixel(4, 4));
    canvas.FillRect({0, 0, 10, 10});
    EXPECT_EQ(Rgb(clWhite), image.pixel(4, 4));
}

TEST(Canvas, LinesLeaveOutTheirEndPoint) {
    struct Case {
        QPoint from, to;
        std::vector<QPoint> drawn;
    } cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{3, 6}, {3, 3}, {{3, 6}, {3, 5}, {3, 4}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(8, 8);
        TCanvas canvas(&image);
        canvas.Pen().SetColor(clGreen);
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
        // Counting every non-white pixel catches a pixel drawn at the end point. From (1,1) to
        // (5,1) inks exactly four pixels, and a line from (2,2) to itself inks none.
        int inked = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                inked += image.pixel(x, y) != Rgb(clWhite);
        EXPECT_EQ(int(c.drawn.size()), inked) << c.from.x() << "," << c.from.y();
        for (const QPoint& p : c.drawn)
            EXPECT_EQ(Rgb(clGreen), image.pixel(p)) << p.x() << "," << p.y();
    }
}

TEST(Canvas, DrawingOnNoImageIsHarmless) {
    QImage none;
    TCanvas canvas(&none);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.MoveTo(0, 0);
    canvas.LineTo(4, 4);
    canvas.Ellipse(0, 0, 5, 5);
    canvas.TextOut(0, 0, "x");
    canvas.DrawText({0, 0, 5, 5}, "x", dtWordBreak);
    // Each call above must return without drawing or giving the null image any pixels.
    EXPECT_TRUE(none.isNull());
}

TEST(Canvas, TextOutSitsAtItsTopLeftOnTheBrushColour) {
    QImage image = WhiteImage(80, 40);
    TCanvas canvas(&image);
    canvas.Font().SetSize(12);
    canvas.Font().SetColor(clRed);
    canvas.Brush().SetColor(clYellow);
    // The yellow brush fills the whole text extent behind the red glyphs. So the ink box equals
    // that extent placed at (10,5), and its top-left pixel, above the full stop, is brush colour.
    canvas.TextOut(10, 5, ".W");
    const QSize extent = canvas.TextExtent(".W");
    EXPECT_EQ(QRect(10, 5, extent.width(), extent.height()), InkBox(image, Rgb(clWhite)));
    EXPECT_EQ(Rgb(clYellow), image.pixel(10, 5));

    QImage clear = WhiteImage(80, 40);
    TCanvas transparent(&clear);
    // With a clear brush no background is filled, so the same pixel stays white.
    transparent.Brush().SetStyle(bsClear);
    transparent.TextOut(10, 5, ".W");
    EXPECT_EQ(Rgb(clWhite), clear.pixel(10, 5));
}

TEST(Canvas, FontHeightFollowsTheWindowsRule) {
    TFont font;
    font.SetSize(10);
    // A size of 10 reads back as a height of -13, while Size still gives 10.
    EXPECT_EQ(-13, font.Height());
    EXPECT_EQ(10, font.Size());
    QImage image = WhiteImage(4, 4);
    TCanvas canvas(&image);
    // A positive height is a cell height: the measured height of "Wg" must lie between three
    // quarters of it and all of it, e.g. from 15 to 20 for a height of 20.
    for (int cellHeight : {2, 9, 20, 33}) {
        canvas.Font().SetHeight(cellHeight);
        EXPECT_EQ(cellHeight, canvas.Font().Height());
        EXPECT_LE(canvas.TextHeight("Wg"), cellHeight) << cellHeight;
        EXPECT_GE(canvas.TextHeight("Wg"), cellHeight * 3 / 4) << cellHeight;
    }
}

TEST(Canvas, HugeFontHeightsStayMeasurable) {
    QImage image = WhiteImage(4, 4);
    TCanvas canvas(&image);
    // Extreme heights, INT_MIN included, are stored unchanged and must still measure to a positive
    // text height.
    for (int height : {40000, 1 << 30, INT_MIN, -40000}) {
        canvas.Font().SetHeight(height);
        EXPECT_EQ(height, canvas.Font().Height());
        EXPECT_GT(canvas.TextHeight("Wg"), 0) << height;
    }
}

TEST(Canvas, TextLinesBreakBetweenWordsAndEndInAnEllipsis) {
    QImage image = WhiteImage(4, 4);
    TCanvas canvas(&image);
    const int wordWidth = canvas.TextWidth("gamma");
    // Only two pixels wider than "gamma", so no two of the words fit on one line and each gets its
    // own.
    const TRect narrow{0, 0, wordWidth + 2, 100};
    EXPECT_EQ(QStringList({"alpha", "beta", "gamma"}),
              canvas.TextLines(narrow, "alpha beta gamma", dtWordBreak));
    EXPECT_EQ(QStringList({"a b", "c"}),
              canvas.TextLines({0, 0, canvas.TextWidth("a b") + 1, 100}, "a b c", dtWordBreak));
    // Without word breaking, CR LF still splits the text into lines; dtSingleLine keeps it whole.
    EXPECT_EQ(QStringList({"one", "two"}), canvas.TextLines(narrow, "one\r\ntwo", 0));
    EXPECT_EQ(QStringList({"one\r\ntwo"}), canvas.TextLines(narrow, "one\r\ntwo", dtSingleLine));

    // A word too long for the width is cut to a prefix plus "...", and the whole result still fits
    // the width.
    const QStringList cut =
        canvas.TextLines(narrow, "incomprehensibilities", dtWordBreak | dtEndEllipsis);
    ASSERT_EQ(1, cut.size());
    EXPECT_TRUE(cut[0].endsWith("...")) << cut[0].toStdString();
    EXPECT_TRUE(QString("incomprehensibilities").startsWith(cut[0].chopped(3)));
    EXPECT_LE(canvas.TextWidth(cut[0]), narrow.Width());
    EXPECT_EQ(QStringList({"A&B"}), canvas.TextLines(narrow, "A&B", dtNoPrefix));
}

TEST(Canvas, DrawTextAlignsSingleLinesInTheRectangle) {
    const TRect rect{10, 10, 110, 50};
    struct Case {
        uint32_t flags;
        const char* name;
    } cases[] = {
        {dtSingleLine, "left top"},
        {dtSingleLine | dtCenter | dtVCenter, "centre"},
        {dtSingleLine | dtRight | dtBottom, "right bottom"},
        {dtWordBreak | dtVCenter, "wrapped text stays at the top"},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(120, 60);
        TCanvas canvas(&image);
        canvas.Brush().SetStyle(bsClear);
        canvas.DrawText(rect, "HH", c.flags);
        const QRect ink = InkBox(image, Rgb(clWhite));
        const QSize extent = canvas.TextExtent("HH");
        ASSERT_FALSE(ink.isNull()) << c.name;
        const int spareX = rect.Width() - extent.width();
        const int spareY = rect.Height() - extent.height();
        // The rectangle is 100 wide. An extent 24 wide leaves spareX 76, so centred text starts at
        // 10 + 38 = 48 and right-aligned text at 86.
        const int expectLeft = rect.Left + ((c.flags & dtCenter)  ? spareX / 2
                                            : (c.flags & dtRight) ? spareX
                                                                  : 0);
        const bool single = c.flags & dtSingleLine;
        // dtVCenter and dtBottom move only single-line text; wrapped text stays at the top, as the
        // last case checks.
        const int expectTop = rect.Top + (!single                 ? 0
                                          : (c.flags & dtVCenter) ? spareY / 2
                                          : (c.flags & dtBottom)  ? spareY
                                                                  : 0);
        // The ink of "HH" starts a pixel or two inside its extent.
        EXPECT_NEAR(expectLeft, ink.left(), 3) << c.name;
        // The ink's centre is compared with the middle of the expected extent, allowing for the
        // gap between the glyph ink and the line's full height.
        EXPECT_NEAR(expectTop + extent.height() / 2, ink.center().y(), 4) << c.name;
    }
}

TEST(Canvas, DrawTextStaysInsideItsRectangle) {
    QImage image = WhiteImage(100, 60);
    TCanvas canvas(&image);
    canvas.Brush().SetStyle(bsClear);
    const TRect rect{20, 10, 60, 30};
    // The long words wrap and are clipped, so no ink may fall outside QRect(20, 10, 40, 20), the
    // same area as TRect{20, 10, 60, 30}.
    canvas.DrawText(rect, "WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW", dtWordBreak);
    const QRect ink = InkBox(image, Rgb(clWhite));
    EXPECT_FALSE(ink.isNull());
    EXPECT_TRUE(QRect(20, 10, 40, 20).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

TEST(Canvas, TransparentPicturesLeaveOutTheirBottomLeftColour) {
    // All green except one red pixel, so the bottom-left colour that transparency leaves out is
    // green.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.setPixel(1, 1, qRgb(255, 0, 0));
    struct Case {
        bool transparent;
        QRgb corner;
    } cases[] = {{false, qRgb(0, 255, 0)}, {true, Rgb(clWhite)}};
    for (const Case& c : cases) {
        QImage image = WhiteImage(10, 10);
        TCanvas canvas(&image);
        // Drawn at (3,3), the picture's green corner lands on (3,3) and stays white when
        // transparent. Its red pixel lands on (4,4) either way.
        canvas.Draw(3, 3, picture, c.transparent);
        EXPECT_EQ(c.corner, image.pixel(3, 3)) << c.transparent;
        EXPECT_EQ(qRgb(255, 0, 0), image.pixel(4, 4)) << c.transparent;
        // Stretched from 4 x 4 to 8 x 8, each picture pixel covers two by two, so red fills (2,2)
        // to (3,3). (8,8) lies outside the destination and stays white.
        canvas.StretchDraw({0, 0, 8, 8}, picture, c.transparent);
        EXPECT_EQ(qRgb(255, 0, 0), image.pixel(2, 2)) << c.transparent;
        EXPECT_EQ(Rgb(clWhite), image.pixel(8, 8)) << c.transparent;
    }
}
