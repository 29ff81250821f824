#include "page_engine.h"

#include "download_name.h"

#include "bmp_encoder.h"
#include "derived_values.h"
#include "drawings.h"
#include "errors.h"
#include "text_to_integer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The field of `fields` that `index` names.
template <typename Value, std::size_t N>
Value TWindowFields::*Indexed(const TNamedField<Value> (&fields)[N], int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        throw std::out_of_range("no field has the index " + std::to_string(index));
    return fields[index].Member;
}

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

void TPageEngine::SetText(int index)
{
    fields_.*Indexed(TextFields, index) = InputText();
}

void TPageEngine::SetNumber(int index, std::int32_t value)
{
    fields_.*Indexed(NumberFields, index) = value;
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
