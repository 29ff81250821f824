#pragma once

#include <QLineEdit>

// A single-line text field that selects its whole text whenever it is entered
// other than by a left mouse press (Tab, the program moving the focus, the
// window becoming active again), so that typing replaces the old value.
// A left press leaves the caret where the mouse put it.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Set when the focus came with a mouse press whose button is only known
    // in the mousePressEvent that follows.
    bool enteredByMouse_ = false;
};
