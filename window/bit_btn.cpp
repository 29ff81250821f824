/*
 * Shows the glyph at its own size and closes the enclosing top-level window on click.
 */
#include "bit_btn.h"

#include "pictures.h"

TBitBtn::TBitBtn(QWidget* parent)
    : TButton(parent)
{
    const QPixmap glyph = CloseGlyph();
    setIcon(glyph);
    setIconSize(glyph.size());
    connect(this, &QAbstractButton::clicked, this, [this] { window()->close(); });
}
