/*
 * Turns a held left button into a series of Step signals: the press starts a clock and a
 * single-shot timer, and each timeout sets up the next one before it emits. The release stops the
 * timer, and Qt's clicked signal supplies the step that belongs to it.
 */
#include "spin_button.h"

#include <QMouseEvent>

TSpinButton::TSpinButton(Qt::ArrowType arrow, QWidget* parent)
    : QToolButton(parent)
{
    setArrowType(arrow);
    setFocusPolicy(Qt::NoFocus);
    repeat_.setSingleShot(true);
    repeat_.setTimerType(Qt::PreciseTimer);
    connect(&repeat_, &QTimer::timeout, this, &TSpinButton::Repeat);
    connect(this, &QAbstractButton::clicked, this, &TSpinButton::Step);
}

void TSpinButton::CancelPress()
{
    QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), mapToGlobal(QPointF(-1, -1)), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&away);
}

void TSpinButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    // The base class has to handle the press first, since that is what sets isDown.
    if (event->button() == Qt::LeftButton && isDown()) {
        heldFor_.start();
        schedule_.Press();
        ScheduleRepeat();
    }
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        repeat_.stop();
    QToolButton::mouseReleaseEvent(event);
}

void TSpinButton::Repeat()
{
    schedule_.Repeated();
    // The next step is due before this one runs: a failure reported during
    // this step cancels the press, and with it that next step.
    ScheduleRepeat();
    // With the pointer off the button isDown is false: the step is skipped but the timer runs on,
    // so stepping resumes when the pointer returns.
    if (isDown())
        emit Step();
}

void TSpinButton::ScheduleRepeat()
{
    repeat_.start(static_cast<int>(schedule_.DelayToNext(heldFor_.elapsed())));
}
