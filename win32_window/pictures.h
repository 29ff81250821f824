#pragma once

#include <windows.h>

// The close button's glyph, `size` device pixels square: a door swung open
// and an arrow out of it, drawn in code. The caller destroys it.
HICON CloseGlyph(int size);
