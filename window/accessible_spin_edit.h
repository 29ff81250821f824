#pragma once

#include "accessible_edit.h"

class TSpinEdit;

// A spin edit as assistive technology reads it, as Qt's own interface for a
// spin box gives it: a spin button whose value is its text's integer, with
// the whole 32-bit range (its steps wrap around at the ends), and the
// actions that step it by one, as its arrow buttons and arrow keys do. Its
// text stays readable and editable as a text field's.
class TAccessibleSpinEdit : public TAccessibleEdit, public QAccessibleValueInterface {
public:
    explicit TAccessibleSpinEdit(TSpinEdit* spinEdit);

    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    TSpinEdit* SpinEdit() const;
};
