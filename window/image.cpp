#include "image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted here, so nothing beneath is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

StimulusImage& TImage::Canvas()
{
    if (!raster_) {
        raster_.emplace(width(), height());
        // Its white too, where nothing is drawn.
        update();
    }
    // A key that moves the comparison's line repaints that line's rows
    // alone, not the whole image.
    if (!repaintQueued_) {
        repaintQueued_ = true;
        QMetaObject::invokeMethod(this, &TImage::RepaintPaintedRows, Qt::QueuedConnection);
    }
    return *raster_;
}

void TImage::RepaintPaintedRows()
{
    repaintQueued_ = false;
    const TRowSpan rows = raster_->TakePaintedRows();
    if (!rows.Empty())
        update(0, rows.From, raster_->Width(), rows.To - rows.From);
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect shownRect = raster_ ? QRect(0, 0, raster_->Width(), raster_->Height()) : QRect();
    // Where no raster covers the control (before its first drawing), the
    // window's face, as the form beneath would show it.
    for (const QRect& uncovered : event->region() - shownRect)
        painter.fillRect(uncovered, palette().window());
    if (!raster_)
        return;
    const QImage shown(raster_->Bytes().data(), raster_->Width(), raster_->Height(), raster_->BytesPerLine(),
                       QImage::Format_RGB888);
    // Every raster pixel a whole block of device pixels: the window's scale
    // is a whole number (window_scale.h), and nothing is smoothed here.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, shown);
}
