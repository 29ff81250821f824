#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

// One arrow button of a spin edit. It steps once when the left button is
// released over it and, while it is held, 400 ms after the press and every
// 100 ms after that (the window's description gives both), each step only
// while the pointer is over it. The steps are scheduled from the moment of
// the press, not from the previous step, so that a late timer does not push
// the later steps back.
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
    int repeats_ = 0;
};
