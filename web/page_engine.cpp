#include "page_engine.h"

#include "download_name.h"

#include "bmp_encoder.h"
#include "derived_values.h"
#include "drawings.h"
#include "errors.h"
#include "text_to_integer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The fields Edit1 .. Edit13 by their number.
constexpr std::string TWindowFields::*FieldTexts[] = {
    &TWindowFields::Edit1,  &TWindowFields::Edit2,  &TWindowFields::Edit3,  &TWindowFields::Edit4,
    &TWindowFields::Edit5,  &TWindowFields::Edit6,  &TWindowFields::Edit7,  &TWindowFields::Edit8,
    &TWindowFields::Edit9,  &TWindowFields::Edit10, &TWindowFields::Edit11, &TWindowFields::Edit12,
    &TWindowFields::Edit13,
};

// The size of both images in the window's layout.
constexpr int ImageSide = StimulusSize;

// Whether two rows of RGB bytes are equal, compared 8 bytes at a time: the
// C library's memcmp compiled to WebAssembly goes byte by byte.
bool RowsEqual(const std::uint8_t* a, const std::uint8_t* b, std::size_t size)
{
    static_assert(3 * ImageSide % 8 == 0);
    for (std::size_t at = 0; at < size; at += 8) {
        std::uint64_t wordA;
        std::uint64_t wordB;
        std::memcpy(&wordA, a + at, 8);
        std::memcpy(&wordB, b + at, 8);
        if (wordA != wordB)
            return false;
    }
    return true;
}

} // namespace

TPageEngine::TPageEngine()
    : test_(ImageSide, ImageSide),
      comparison_(ImageSide, ImageSide)
{
    // Both start white, as a new raster is.
    for (TShown& shown : shown_) {
        shown.Rgb.assign(std::size_t{3} * ImageSide * ImageSide, 255);
        shown.Rgba.assign(std::size_t{4} * ImageSide * ImageSide, 255);
    }
}

std::string TPageEngine::InputText() const
{
    return {input_.begin(), input_.end()};
}

std::uint8_t* TPageEngine::Input(std::size_t size)
{
    input_.resize(size);
    return input_.data();
}

void TPageEngine::SetField(int number)
{
    fields_.*FieldTexts[number - 1] = InputText();
}

void TPageEngine::SetChoices(std::int32_t figureKind, std::int32_t finPlacement, std::int32_t comparisonLength,
                             std::int32_t comparisonHeight)
{
    fields_.RadioGroup1ItemIndex = figureKind;
    fields_.RadioGroup2ItemIndex = finPlacement;
    fields_.SpinEdit1Value = comparisonLength;
    fields_.SpinEdit2Value = comparisonHeight;
}

void TPageEngine::DrawTestFigure()
{
    ::DrawTestFigure(test_, fields_);
}

void TPageEngine::DrawComparison()
{
    ::DrawComparison(comparison_, fields_);
}

void TPageEngine::Convert()
{
    value_ = TextToInteger(InputText());
}

void TPageEngine::EncodeTestFigure()
{
    output_ = EncodeBmp(test_);
}

void TPageEngine::NameDownload()
{
    const std::string name = DownloadName(InputText());
    output_.assign(name.begin(), name.end());
}

void TPageEngine::SetReport(const std::exception& failure)
{
    const std::string text = ReportText(FailureMessage(failure));
    output_.assign(text.begin(), text.end());
}

void TPageEngine::UpdateRgba(TImageIndex image)
{
    StimulusImage& raster = image == TestImage ? test_ : comparison_;
    TShown& shown = shown_[image];
    const std::size_t rowBytes = std::size_t{3} * ImageSide;
    changedFrom_ = ImageSide;
    changedTo_ = 0;
    // Only rows painted since the last update can differ from what it made.
    const TRowSpan painted = raster.TakePaintedRows();
    for (int y = painted.From; y < painted.To; ++y) {
        const std::uint8_t* from = raster.Row(y).data();
        std::uint8_t* last = shown.Rgb.data() + y * rowBytes;
        if (RowsEqual(from, last, rowBytes))
            continue;
        std::copy(from, from + rowBytes, last);
        // Alpha stays 255 from the constructor.
        std::uint8_t* to = shown.Rgba.data() + std::size_t{4} * ImageSide * y;
        for (int x = 0; x < ImageSide; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
        changedFrom_ = std::min(changedFrom_, y);
        changedTo_ = y + 1;
    }
}
