#pragma once

#include <QPushButton>

// A push button as the experiment uses it: activated by a left click, by
// Space or Enter while it has the focus, and at once by its access key (the
// letter after "&" in its caption). The window has no default button, so Enter
// acts only on the focused button.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    // Whether `key` is this button's access key and the button can be used.
    bool HasAccessKey(int key) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
