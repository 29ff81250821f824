/*
 * Reads a stimulus image's size, position and description from the live widget on each call, so
 * the answers follow the picture without being cached.
 */
#include "accessible_image.h"

#include "image.h"

TAccessibleImage::TAccessibleImage(TImage* image)
    : TAccessibleLabelled(image, QAccessible::Graphic)
{
}

TImage* TAccessibleImage::Image() const
{
    return static_cast<TImage*>(widget());
}

void* TAccessibleImage::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface*>(this);
    return TAccessibleLabelled::interface_cast(type);
}

QString TAccessibleImage::imageDescription() const
{
    return text(QAccessible::Description);
}

// The raster is shown at 1:1 from the top-left corner.
QSize TAccessibleImage::imageSize() const
{
    // With no picture the result is a default QSize, -1 by -1, which Qt counts as invalid.
    if (!Image()->HasPicture())
        return {};
    const StimulusImage& picture = Image()->Picture();
    return {picture.Width(), picture.Height()};
}

QPoint TAccessibleImage::imagePosition() const
{
    return Image()->mapToGlobal(QPoint(0, 0));
}
