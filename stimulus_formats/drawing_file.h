#pragma once

#include "drawing_record.h"
#include "file_format.h"
#include "window_fields.h"

#include <cstdint>
#include <vector>

// The file of a drawing, as the renderer and the Python module write it:
// drawn from the fields and encoded in `format`, a PNG with the drawing's
// record (DrawingRecord). Fails as the drawing fails (EConvertError), with
// nothing encoded.
std::vector<std::uint8_t> DrawingFile(const TWindowFields& fields, TDrawing drawing, TFileFormat format);
