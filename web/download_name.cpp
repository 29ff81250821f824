/*
 * Cuts a save path to its last part: "a/b.bmp" gives "b.bmp", "b.bmp" stays whole, "a/" throws.
 */
#include "download_name.h"

#include "errors.h"

std::string DownloadName(std::string_view savePath)
{
    const std::size_t separator = savePath.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? savePath : savePath.substr(separator + 1);
    if (name.empty())
        throw Exception("ファイル " + std::string(savePath) + " を作成できません");
    return std::string(name);
}
