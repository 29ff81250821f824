#pragma once

#include "accessible_labelled.h"

class TImage;

// A stimulus image as assistive technology reads it, as Qt's own interface
// gives a picture label: an image named by its heading, whose description
// says what is drawn.
class TAccessibleImage : public TAccessibleLabelled, public QAccessibleImageInterface {
public:
    explicit TAccessibleImage(TImage* image);

    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleImageInterface
    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    TImage* Image() const;
};
