#pragma once

#include "image_check.h"

#include <string>
#include <utility>
#include <vector>

// Writes the pictures of a failed comparison as PNG files, each named after
// its role ("actual", "expected", "difference"), into a folder for the test
// that is running, numbered so that later failures of the same test keep
// the earlier ones. Returns a line that names the files, for the message.
std::string SaveFailedPictures(const std::vector<std::pair<std::string, RasterView>>& pictures);
