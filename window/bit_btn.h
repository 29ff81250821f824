#pragma once

#include "button.h"

// The close button: a push button with the close glyph beside its caption
// that closes its window when activated. It is neither a default nor a
// cancel button.
class TBitBtn : public TButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget* parent);
};
