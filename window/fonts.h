#pragma once

#include <QFont>

// The window font: "ＭＳ Ｐゴシック", 19 pixels high. Where that face is
// missing, IPAPGothic, a Japanese proportional gothic of the same pixel
// heights, stands in.
QFont WindowFont();

// The font for a control whose entry differs from the window font only in
// height: the window font's faces at `pixelHeight`.
QFont FontOfHeight(const QFont& windowFont, int pixelHeight);

// The height of the font's text, the measure by which the layout is scaled:
// the advance of a full-width character, which is one em in a Japanese font.
// (QFontMetrics::height() adds the face's own line gap and descent, giving 21
// for IPAPGothic at 19 pixels; the em is 19.)
int TextHeight(const QFont& font);
