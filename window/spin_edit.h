#pragma once

#include "edit.h"

#include <cstdint>

class TSpinButton;

// An integer field with up and down arrow buttons at its right end. It has no
// bounds: stepping wraps around at the ends of the 32-bit range. Its text is
// free text as far as the program is concerned (a paste is not filtered);
// Value() reads a text that is not an integer as 0.
class TSpinEdit : public TEdit {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent);

    std::int32_t Value() const;
    // Writes the value in decimal; the text changes, and textChanged is
    // emitted, only when the decimal differs from the current text.
    void SetValue(std::int32_t value);
    // One step, as an arrow key or an arrow button gives it: the value plus
    // `increment`, wrapping around at the ends of the 32-bit range.
    void StepBy(std::int32_t increment);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:

    TSpinButton* up_;
    TSpinButton* down_;
};
