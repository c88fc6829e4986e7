/*
 * Draws a caption bar. Each setter stores its value and asks for a repaint. A change link on the
 * image list repaints the block when the list changes and drops the list when it is freed.
 * paintEvent renders through Paint into an offscreen RGB32 image and copies that to the widget,
 * and Guarded catches any failure. Paint fills the control in the border colour, covers InnerRect
 * in the panel colour and lets DrawImage take the picture's room out of the text rectangle. It
 * then draws the caption in the space that is left.
 */
#include "playwindow/controls/TitleBlockUn.h"

#include "platform/core/Guard.h"

#include <QPainter>

TTitleBlock::TTitleBlock(QWidget* parent) : QWidget(parent) {
    setFixedHeight(24);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The link's callbacks are set once, here. SetImages only moves the link from one list to
    // another, so these callbacks serve every list assigned.
    FImageChangeLink.OnChange = [this] { update(); };
    FImageChangeLink.OnFree = [this] { ImageListFreed(); };
}

TTitleBlock::~TTitleBlock() = default;

void TTitleBlock::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    update();
}

void TTitleBlock::SetBorderColour(TColor Value) {
    FBorderColour = Value;
    update();
}

void TTitleBlock::SetBorderWidth(int Value) {
    FBorderWidth = Value;
    update();
}

void TTitleBlock::SetBordersVisible(TTitleBlockBordersVisible Value) {
    FBordersVisible = Value;
    update();
}

void TTitleBlock::SetCaption(const QString& Value) {
    FCaption = Value;
    update();
}

void TTitleBlock::SetColour(TColor Value) {
    FColour = Value;
    update();
}

void TTitleBlock::SetFont(const TFont& Value) {
    FFont = Value;
    update();
}

// Only this setter skips an unchanged value; the others repaint on every call.
void TTitleBlock::SetImageIndex(int Value) {
    if (Value == FImageIndex)
        return;
    FImageIndex = Value;
    update();
}

// The link leaves the old list before the pointer is replaced, so a list no longer shown cannot
// call back. Passing nullptr only detaches.
void TTitleBlock::SetImages(TImageList* Value) {
    if (FImages)
        FImages->UnRegisterChanges(&FImageChangeLink);
    FImages = Value;
    if (FImages)
        FImages->RegisterChanges(&FImageChangeLink);
    update();
}

void TTitleBlock::SetLayout(TTitleBlockImageLayout Value) {
    FLayout = Value;
    update();
}

// Reached through the link's OnFree. With the pointer cleared, Paint draws no picture from then
// on.
void TTitleBlock::ImageListFreed() {
    FImages = nullptr;
    update();
}

// Each visible side is cut by the border width. With the default top and bottom borders of 2, a
// 200×24 block gets the inner rectangle 0,2 to 200,22.
TRect TTitleBlock::InnerRect() const {
    TRect inner{0, 0, width(), height()};
    if (FBordersVisible & BorderBit(bvTop))
        inner.Top += FBorderWidth;
    if (FBordersVisible & BorderBit(bvBottom))
        inner.Bottom -= FBorderWidth;
    if (FBordersVisible & BorderBit(bvRight))
        inner.Right -= FBorderWidth;
    if (FBordersVisible & BorderBit(bvLeft))
        inner.Left += FBorderWidth;
    return inner;
}

void TTitleBlock::DrawImage(TCanvas& Canvas, TRect& TextRect) const {
    const int w = FImages->Width();
    const int h = FImages->Height();
    // Centres the picture on the text rectangle. A 16-pixel picture in a text rectangle with top 6
    // and height 12 gives y = 6 + 6 - 8 = 4.
    const int y = TextRect.Top + TextRect.Height() / 2 - h / 2;
    // Our pictures carry their own transparency, so they are blended as
    // they are rather than keyed on a corner colour.
    const QImage picture = FImages->Picture(FImageIndex);
    switch (FLayout) {
    case ilLeft:
        // The x is measured from the control's edge, not from TextRect. The caption then starts
        // past the picture plus a 4-pixel gap.
        Canvas.Draw(2 * FBorderWidth, y, picture, false);
        TextRect.Left += 2 * FBorderWidth + w + 4;
        break;
    // A centred picture leaves the text rectangle as it is, so a caption can be drawn over it.
    case ilCentre:
        Canvas.Draw(TextRect.Left + TextRect.Width() / 2 - w / 2, y, picture, false);
        break;
    case ilRight:
        Canvas.Draw(TextRect.Right - 2 * FBorderWidth - w, y, picture, false);
        TextRect.Right -= 2 * FBorderWidth + w + 4;
        break;
    }
}

// The first rectangle paints the whole control in the border colour. The inner panel then covers
// all but the visible border bands.
void TTitleBlock::Paint(TCanvas& Canvas) const {
    Canvas.Pen().SetColor(FBorderColour);
    Canvas.Brush().SetColor(FBorderColour);
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.Rectangle(0, 0, width(), height());
    const TRect inner = InnerRect();
    Canvas.Brush().SetColor(FColour);
    Canvas.Rectangle(inner);
    // The caption and picture keep 4 pixels inside the inner panel on every side.
    TRect text{inner.Left + 4, inner.Top + 4, inner.Right - 4, inner.Bottom - 4};
    if (FImages && FImageIndex >= 0)
        DrawImage(Canvas, text);
    if (FCaption.isEmpty())
        return;
    // Indexed by FAlignment, so the order of this table must follow TAlignment's values.
    static const uint32_t horizontal[] = {dtLeft, dtRight, dtCenter};
    Canvas.Font() = FFont;
    Canvas.DrawText(text, FCaption,
                    dtSingleLine | dtVCenter | dtNoPrefix | dtEndEllipsis | horizontal[FAlignment]);
}

void TTitleBlock::paintEvent(QPaintEvent*) {
    Guarded([this] {
        // Painting into an image first means the widget is only drawn once the whole block has
        // been rendered.
        QImage image(size(), QImage::Format_RGB32);
        TCanvas canvas(&image);
        Paint(canvas);
        QPainter(this).drawImage(0, 0, image);
    });
}
