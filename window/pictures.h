#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code.

// 32 x 32: the two Müller-Lyer figures, fins inward above and outward below.
QIcon ProgramIcon();

// 18 x 18: an open door with an arrow leading out, for the close button.
QPixmap CloseGlyph();
