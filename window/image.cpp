#include "image.h"

#include <QImage>
#include <QPainter>

TImage::TImage(QWidget* parent)
    : QWidget(parent)
{
}

StimulusImage& TImage::Canvas()
{
    if (!raster_)
        raster_.emplace(width(), height());
    update();
    return *raster_;
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!raster_)
        return;
    const QImage shown(raster_->Bytes().data(), raster_->Width(), raster_->Height(), raster_->BytesPerLine(),
                       QImage::Format_RGB888);
    QPainter painter(this);
    // Every raster pixel a whole block of device pixels: the window's scale
    // is a whole number (window_scale.h), and nothing is smoothed here.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, shown);
}
