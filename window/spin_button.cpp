#include "spin_button.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr qint64 FirstRepeatMs = 400;
constexpr qint64 RepeatIntervalMs = 100;

} // namespace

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
    QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), mapToGlobal(QPointF(-1, -1)),
                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&away);
}

void TSpinButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && isDown()) {
        heldFor_.start();
        repeats_ = 0;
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
    ++repeats_;
    // The next step is due before this one runs: a failure reported during
    // this step cancels the press, and with it that next step.
    ScheduleRepeat();
    if (isDown())
        emit Step();
}

void TSpinButton::ScheduleRepeat()
{
    const qint64 due = FirstRepeatMs + repeats_ * RepeatIntervalMs;
    repeat_.start(static_cast<int>(std::max<qint64>(0, due - heldFor_.elapsed())));
}
