/*
 * Passes accessibility requests for a spin edit's value and steps straight to the widget, keeping
 * no copy of the value. The limits reported are those of a signed 32-bit integer. Interfaces and
 * actions not handled here go on to TAccessibleEdit.
 */
#include "accessible_spin_edit.h"

#include "spin_edit.h"

#include <QKeySequence>

#include <cstdint>
#include <limits>

TAccessibleSpinEdit::TAccessibleSpinEdit(TSpinEdit* spinEdit)
    : TAccessibleEdit(spinEdit, QAccessible::SpinBox)
{
}

TSpinEdit* TAccessibleSpinEdit::SpinEdit() const
{
    return static_cast<TSpinEdit*>(widget());
}

void* TAccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type)
{
    // The cast selects the value base, which lies at its own address inside the object; the caller
    // receives a bare void pointer and could not adjust it.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return TAccessibleEdit::interface_cast(type);
}

QVariant TAccessibleSpinEdit::currentValue() const
{
    return SpinEdit()->Value();
}

// A value from outside the 32-bit range, or no number at all, is refused:
// the field takes only what a user could type.
void TAccessibleSpinEdit::setCurrentValue(const QVariant& value)
{
    bool isNumber = false;
    // Reading 64 bits lets the range check come before the narrowing: 2147483648 arrives intact,
    // exceeds the maximum 2147483647 and leaves the field unchanged.
    const qlonglong number = value.toLongLong(&isNumber);
    if (isNumber && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max())
        SpinEdit()->SetValue(static_cast<std::int32_t>(number));
}

QVariant TAccessibleSpinEdit::maximumValue() const
{
    return std::numeric_limits<std::int32_t>::max();
}

QVariant TAccessibleSpinEdit::minimumValue() const
{
    return std::numeric_limits<std::int32_t>::min();
}

QVariant TAccessibleSpinEdit::minimumStepSize() const
{
    return 1;
}

QStringList TAccessibleSpinEdit::actionNames() const
{
    // The text field's own actions follow the two steps, matching the fallback in doAction.
    return QStringList{increaseAction(), decreaseAction()} + TAccessibleEdit::actionNames();
}

void TAccessibleSpinEdit::doAction(const QString& actionName)
{
    if (actionName == increaseAction())
        SpinEdit()->StepBy(1);
    else if (actionName == decreaseAction())
        SpinEdit()->StepBy(-1);
    else
        TAccessibleEdit::doAction(actionName);
}

QStringList TAccessibleSpinEdit::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString()};
    if (actionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString()};
    return TAccessibleEdit::keyBindingsForAction(actionName);
}
