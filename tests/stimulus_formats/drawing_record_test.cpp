// What a PNG records of its drawing: the settings that the drawing reads,
// by the renderer's option names, as given.
#include "drawing_record.h"
#include "drawings.h"
#include "errors.h"
#include "setting_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

bool Records(const std::vector<TPngText>& record, std::string_view keyword)
{
    return std::any_of(record.begin(), record.end(), [&](const TPngText& text) { return text.Keyword == keyword; });
}

bool Fails(void (*draw)(StimulusImage&, const TWindowFields&), const TWindowFields& fields)
{
    StimulusImage image(400, 400);
    try {
        draw(image, fields);
        return false;
    } catch (const EConvertError&) {
        return true;
    }
}

// A field is recorded exactly where the drawing reads it: a text there that
// is not an integer fails the drawing. The comparison reads only its frame,
// fill and fin fields, so a record that kept another field would hold a text
// that was never converted (and could be anything).
TEST(DrawingRecord, HoldsEachFieldThatTheDrawingReadsAndNoOther)
{
    for (const TFieldSetting& setting : FieldSettings) {
        TWindowFields fields;
        (fields.*setting.Field)() = "x";
        EXPECT_EQ(Records(DrawingRecord(TWindowFields{}, TDrawing::Comparison), setting.Name),
                  Fails(DrawComparison, fields))
            << setting.Name;
        EXPECT_TRUE(Records(DrawingRecord(TWindowFields{}, TDrawing::TestFigure), setting.Name)) << setting.Name;
        EXPECT_TRUE(Fails(DrawTestFigure, fields)) << setting.Name;
    }
}

TEST(DrawingRecord, NamesTheProgramTheDrawingAndTheSettingsAsGiven)
{
    TWindowFields fields;
    fields.FinAngle() = " $1E";
    fields.FigureKind() = 3;
    fields.ComparisonLength() = -37;
    const auto texts = [](const std::vector<TPngText>& record) {
        std::string all;
        for (const TPngText& text : record)
            all += text.Keyword + "=" + text.Text + ";";
        return all;
    };
    EXPECT_EQ(texts(DrawingRecord(fields, TDrawing::TestFigure)),
              "Software=mueller-lyer " MUELLER_PROGRAM_VERSION ";image=test;main-length=150;main-width=1;"
              "frame-brightness=0;fill-brightness=255;frame-thickness=1;fin-thickness=1;fin-brightness=0;"
              "fin-length=50;fin-angle= $1E;pair-gap=150;kind=brentano;fins=both;");
    EXPECT_EQ(texts(DrawingRecord(fields, TDrawing::Comparison)),
              "Software=mueller-lyer " MUELLER_PROGRAM_VERSION ";image=comparison;frame-brightness=0;"
              "fill-brightness=255;frame-thickness=1;fin-thickness=1;fin-brightness=0;fin-length=50;"
              "fin-angle= $1E;comparison-length=-37;comparison-height=1;");

    fields.FigureKind() = 4;
    EXPECT_THROW(DrawingRecord(fields, TDrawing::TestFigure), std::invalid_argument);
}

TEST(EncodePng, RefusesATextThatATextChunkCannotHold)
{
    const StimulusImage image(2, 2);
    for (const TPngText& text : {TPngText{"", "x"}, TPngText{std::string(80, 'k'), "x"}, TPngText{" k", "x"},
                                 TPngText{"k ", "x"}, TPngText{"k\xC3\xA9", "x"}, TPngText{"k", "a\nb"},
                                 TPngText{"k", std::string("a\0b", 3)}, TPngText{"k", "\xC3\xA9"}})
        EXPECT_THROW(EncodePng(image, std::span(&text, 1)), std::invalid_argument) << text.Keyword;
    const TPngText longest{std::string(79, 'k'), " a b "};
    EXPECT_NO_THROW(EncodePng(image, std::span(&longest, 1)));
}

} // namespace
