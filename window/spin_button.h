#pragma once

#include "spin_repeat.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

// One arrow button of a spin edit. It steps once when the left button is
// released over it and, while it is held, on the schedule of TSpinRepeat
// (400 ms after the press, then every 100 ms), each step only while the
// pointer is over it.
class TSpinButton : public QToolButton {
    Q_OBJECT

public:
    TSpinButton(Qt::ArrowType arrow, QWidget* parent);

    // Ends a held press as if released away from the button: no further step,
    // neither repeated nor on the release.
    void CancelPress();

signals:
    void Step();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Repeat();
    void ScheduleRepeat();

    QTimer repeat_;
    QElapsedTimer heldFor_;
    TSpinRepeat schedule_;
};
