#pragma once

#include <string>
#include <string_view>

// A page cannot write to a path, only offer a download: the name offered is
// the last part of the save path, after its last "/" or "\". A path with no
// such last part (empty, or ending in a separator) names no file, and fails
// as the desktop's save does, with EFCreateError "ファイル <path> を作成できません".
std::string DownloadName(std::string_view savePath);
