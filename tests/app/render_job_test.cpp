// The renderer's command line, read in process.
#include "render_job.h"

#include "render_command.h"
#include "settings.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseRenderArguments, EachOptionFeedsItsField)
{
    const TRenderJob job = ParseRenderArguments({"render",  "--main-length",
                                                 " 12",     "--main-width",
                                                 "2",       "--frame-brightness",
                                                 "3",       "--fill-brightness",
                                                 "4",       "--frame-thickness",
                                                 "5",       "--fin-thickness",
                                                 "6",       "--fin-brightness",
                                                 "7",       "--fin-length",
                                                 "8",       "--fin-angle",
                                                 "$9",      "--pair-gap",
                                                 "10",      "--kind",
                                                 "stacked", "--fins",
                                                 "bottom",  "--comparison-length",
                                                 "-11",     "--comparison-height",
                                                 "12",      "out.PNG"});
    const TWindowFields& f = job.Fields;
    EXPECT_EQ((std::vector<std::string>{f.MainLineLength(), f.MainLineWidth(), f.FrameBrightness(), f.FillBrightness(),
                                        f.FrameThickness(), f.FinThickness(), f.FinBrightness(), f.FinLength(),
                                        f.FinAngle(), f.PairGap()}),
              (std::vector<std::string>{" 12", "2", "3", "4", "5", "6", "7", "8", "$9", "10"}));
    EXPECT_EQ(f.FigureKind(), fkStackedPair);
    EXPECT_EQ(f.FinPlacement(), fpBottomOnly);
    EXPECT_EQ(f.ComparisonLength(), -11);
    EXPECT_EQ(f.ComparisonHeight(), 12);
    EXPECT_EQ(job.Format, TFileFormat::Png);
    EXPECT_FALSE(job.Comparison);
    EXPECT_EQ(job.Output, "out.PNG");
}

TEST(ParseRenderArguments, AFieldTakesItsTextWhateverItLooksLike)
{
    // The next argument is the value, even when it looks like an option or
    // a negative number; a text with blanks or "=" is taken whole; nothing
    // after "=" is the empty text; the last of repeated options counts.
    struct Case {
        std::vector<std::string> arguments;
        std::string mainLineLength;
    };
    for (const Case& c :
         {Case{{"r", "--main-length", "-5", "x.bmp"}, "-5"}, Case{{"r", "--main-length", "--kind", "x.bmp"}, "--kind"},
          Case{{"r", "--main-length", "30 ", "x.bmp"}, "30 "}, Case{{"r", "--main-length=a=b", "x.bmp"}, "a=b"},
          Case{{"r", "--main-length=", "x.bmp"}, ""},
          Case{{"r", "--main-length", "--main-length=", "x.bmp"}, "--main-length="},
          Case{{"r", "--main-length", "", "x.bmp"}, ""}, Case{{"r", "--main-length", "\xe9\xff", "x.bmp"}, "\xe9\xff"},
          Case{{"r", "--main-length", "1", "--main-length", "2", "x.bmp"}, "2"},
          Case{{"r", "--main-length=1", "--main-length=", "x.bmp"}, ""}}) {
        const TRenderJob job = ParseRenderArguments(c.arguments);
        EXPECT_EQ(job.Fields.MainLineLength(), c.mainLineLength);
        EXPECT_EQ(job.Output, "x.bmp");
    }
}

TEST(ParseRenderArguments, AnOutputAfterTheEndOfOptionsMayStartWithADash)
{
    EXPECT_EQ(ParseRenderArguments({"r", "--", "-x.bmp"}).Output, "-x.bmp");
    const TRenderJob job = ParseRenderArguments({"r", "--", "--main-length=.bmp"});
    EXPECT_EQ(job.Output, "--main-length=.bmp");
    EXPECT_EQ(job.Fields.MainLineLength(), TWindowFields().MainLineLength());
}

// Not an option written the Windows way, on any system (the Windows build's
// tests run this too). Tested here rather than end to end: wine reads a name
// starting with "/" as a path of the Unix file system.
TEST(ParseRenderArguments, AnOutputMayStartWithASlash)
{
    for (const char* output : {"/data/out.bmp", "/main-length:5.bmp", "/h.bmp"})
        EXPECT_EQ(ParseRenderArguments({"r", output}).Output, output);
}

TEST(ParseRenderArguments, HelpAndVersionOnlyPrint)
{
    const TRenderJob help = ParseRenderArguments({"r", "--help"});
    EXPECT_TRUE(help.InfoOnly);
    EXPECT_NE(help.InfoText.find("--fin-angle"), std::string::npos) << help.InfoText;
    EXPECT_NE(help.InfoText.find("OUTPUT"), std::string::npos);

    const TRenderJob version = ParseRenderArguments({"r", "--version", "x.bmp"});
    EXPECT_TRUE(version.InfoOnly);
    EXPECT_EQ(version.InfoText, std::string("mueller-lyer-render ") + ProjectVersion + "\n");
}

} // namespace
