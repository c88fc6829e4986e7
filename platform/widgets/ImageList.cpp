/*
 * Stores pictures at one fixed size and tells registered links of each addition, each clear and
 * the list's destruction. A list and a link point at each other, FLinks on one side and FSender on
 * the other; register, unregister and either destructor update both.
 */
#include "platform/widgets/ImageList.h"

#include "platform/core/Exception.h"
#include "platform/values/Format.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

TChangeLink::~TChangeLink() {
    if (FSender)
        FSender->UnRegisterChanges(this);
}

// Sizes below 1 become 1, so pictures are never scaled to an empty size.
TImageList::TImageList(int Width, int Height)
    : FWidth(std::max(1, Width)), FHeight(std::max(1, Height)) {}

TImageList::~TImageList() {
    // A listener may drop its other links while being told, so work on a copy.
    const std::vector<TChangeLink*> links = std::move(FLinks);
    FLinks.clear();
    // Every link is detached before any OnFree runs, so a handler that destroys another link finds
    // it already unregistered.
    for (TChangeLink* link : links)
        link->FSender = nullptr;
    for (TChangeLink* link : links)
        if (link->OnFree)
            link->OnFree();
}

int TImageList::Add(const QImage& picture) {
    QImage stored = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A picture that cannot be converted, a null one included, becomes a transparent one of the
    // list's size, so indexes still follow the order of the calls.
    if (stored.isNull()) {
        stored = QImage(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
        stored.fill(Qt::transparent);
    } else if (stored.size() != QSize(FWidth, FHeight)) {
        // The aspect ratio is not kept: a 32x16 picture in a 16x16 list is squeezed to half its
        // width.
        stored = stored.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    FPictures.push_back(stored);
    Changed();
    return Count() - 1;
}

int TImageList::AddSvg(const QString& fileName) {
    QSvgRenderer renderer(fileName);
    if (!renderer.isValid())
        throw Exception(Format("Cannot load picture \"%s\"", fileName));
    // Drawn at the list's size on a transparent ground, so Add never needs to scale it.
    QImage picture(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    return Add(picture);
}

void TImageList::Clear() {
    FPictures.clear();
    Changed();
}

QImage TImageList::Picture(int index) const {
    return index >= 0 && index < Count() ? FPictures[size_t(index)] : QImage();
}

void TImageList::RegisterChanges(TChangeLink* link) {
    // A link already registered here is left alone, so it is never listed twice.
    if (!link || link->FSender == this)
        return;
    if (link->FSender)
        link->FSender->UnRegisterChanges(link);
    link->FSender = this;
    FLinks.push_back(link);
}

void TImageList::UnRegisterChanges(TChangeLink* link) {
    if (!link || link->FSender != this)
        return;
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), link), FLinks.end());
    link->FSender = nullptr;
}

void TImageList::Changed() {
    // The copy lets a handler unregister links, its own included, while the loop runs.
    const std::vector<TChangeLink*> links = FLinks;
    for (TChangeLink* link : links)
        if (link->OnChange)
            link->OnChange();
}

QString SvgPictureResource(const QString& Folder, const char* Name) {
    return QString(":/%1/%2.svg").arg(Folder, QLatin1String(Name));
}

void TImageList::AddSvgPictures(const QString& Folder, const char* const* Names, int Count) {
    // An unreadable name raises from AddSvg and stops the loop; the pictures before it stay added.
    for (int index = 0; index < Count; ++index)
        AddSvg(SvgPictureResource(Folder, Names[index]));
}
