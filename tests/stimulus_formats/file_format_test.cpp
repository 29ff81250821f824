// The choice of a file's format by its name, which the renderer and the
// Python module share.
#include "file_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(FormatOfName, TheLastEndingDecidesInAnyCase)
{
    struct Case {
        std::string name;
        std::optional<TFileFormat> format;
    };
    for (const Case& c : {
             Case{"x.png", TFileFormat::Png}, Case{"x.PNG", TFileFormat::Png}, Case{"x.pNg", TFileFormat::Png},
             Case{".png", TFileFormat::Png}, Case{"dir.bmp/x.png", TFileFormat::Png},
             Case{"x.bmp.png", TFileFormat::Png}, Case{"x.bmp", TFileFormat::Bmp}, Case{"X.BMP", TFileFormat::Bmp},
             Case{"x.png.bmp", TFileFormat::Bmp}, Case{"", std::nullopt}, Case{"png", std::nullopt},
             Case{"x.png ", std::nullopt}, Case{"x.png.", std::nullopt}, Case{"x.jpg", std::nullopt},
             Case{"x_png", std::nullopt}, Case{"x.\xEF\xBD\x90ng", std::nullopt}, // a full-width p
         })
        EXPECT_EQ(FormatOfName(c.name), c.format) << "'" << c.name << "'";
}

} // namespace
