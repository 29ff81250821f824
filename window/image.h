#pragma once

#include "stimulus_image.h"

#include <QWidget>

#include <optional>

// Shows a stimulus raster at 1:1, top-left aligned. The raster is created,
// white, when it is first drawn into, at the control's size then, and keeps
// that size for the life of the control.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    // The raster to draw into. Handing it out queues a repaint of the rows
    // that the drawing paints, so the control shows whatever the drawing
    // leaves, also when the drawing fails midway.
    StimulusImage& Canvas();
    // Whether the raster has been drawn into; the first trial does so before
    // the window is shown.
    bool HasPicture() const { return raster_.has_value(); }
    // The pixels shown; the raster must have been drawn into.
    const StimulusImage& Picture() const { return raster_.value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Run from the event loop once the drawing is done.
    void RepaintPaintedRows();

    std::optional<StimulusImage> raster_;
    bool repaintQueued_ = false;
};
