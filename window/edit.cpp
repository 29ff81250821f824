#include "edit.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <limits>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Free text of any length: Qt would stop at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    enteredByMouse_ = event->reason() == Qt::MouseFocusReason;
    // Closing a context menu hands the focus back with PopupFocusReason; the
    // field was never left, so its selection stays as the user made it.
    if (!enteredByMouse_ && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    const bool enteredByOtherButton = enteredByMouse_ && event->button() != Qt::LeftButton;
    enteredByMouse_ = false;
    QLineEdit::mousePressEvent(event);
    if (enteredByOtherButton)
        selectAll();
}
