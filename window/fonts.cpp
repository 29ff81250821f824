/*
 * Makes fonts sized in pixels, so screen resolution does not change them, and measures their text
 * height.
 */
#include "fonts.h"

#include <QFontMetrics>
#include <QStringList>

QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    return FontOfHeight(font, 19);
}

QFont FontOfHeight(const QFont& windowFont, int pixelHeight)
{
    // Works on a copy, leaving the caller's font as it was.
    QFont font = windowFont;
    font.setPixelSize(pixelHeight);
    return font;
}

int TextHeight(const QFont& font)
{
    constexpr QChar IdeographicSpace(0x3000);
    return QFontMetrics(font).horizontalAdvance(IdeographicSpace);
}
