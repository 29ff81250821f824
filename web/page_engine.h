#pragma once

#include "stimulus_image.h"
#include "window_fields.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// What the page asks of the engine, in the shapes that cross into
// JavaScript easily: the window's fields as the page last passed them, the
// two rasters and their RGBA pixels for a canvas, the conversion of a text
// and the BMP bytes of the test figure. Texts come in through Input() and
// results (a message, the BMP) go out through Output(), both plain bytes, so
// that a field of any length and with any characters crosses unchanged.
class TPageEngine {
public:
    enum TImageIndex { TestImage = 0, ComparisonImage = 1 };

    TPageEngine();

    // A buffer of `size` bytes for the next text the page passes in.
    std::uint8_t* Input(std::size_t size);
    // The text field TextFields[index] (window_fields.h, written from the
    // settings table) takes the text last passed in; NumberFields[index]
    // takes `value`. An index that names no field fails with
    // std::out_of_range and changes nothing.
    void SetText(int index);
    void SetNumber(int index, std::int32_t value);

    // Each of these fails with the engine's exception, which the exported
    // functions turn into a message for the page.
    void DrawTestFigure();
    void DrawComparison();
    // The text last passed in, converted as a field's text is, into Value().
    void Convert();
    // The test figure's BMP file, into Output().
    void EncodeTestFigure();
    // The name under which the save path last passed in is downloaded, into
    // Output().
    void NameDownload();
    // The error box's text of a failure's message (its "." rule), into Output().
    void SetReport(const std::exception& failure);

    std::int32_t Value() const { return value_; }

    // Brings the image's RGBA copy up to date with its raster: rows top to
    // bottom, 4 bytes a pixel (red, green, blue, 255), as a canvas's
    // ImageData holds them. Only rows that changed since the last update are
    // converted, so that a key that redraws one line costs little; they are
    // rows ChangedFrom() up to ChangedTo(), which is not included.
    void UpdateRgba(TImageIndex image);
    const std::uint8_t* Rgba(TImageIndex image) const { return shown_[image].Rgba.data(); }
    int ChangedFrom() const { return changedFrom_; }
    int ChangedTo() const { return changedTo_; }

    const std::vector<std::uint8_t>& Output() const { return output_; }

private:
    std::string InputText() const;

    TWindowFields fields_;
    StimulusImage test_;
    StimulusImage comparison_;
    std::vector<std::uint8_t> input_;
    std::vector<std::uint8_t> output_;
    // What each image last showed: its raster's bytes and their RGBA.
    struct TShown {
        std::vector<std::uint8_t> Rgb;
        std::vector<std::uint8_t> Rgba;
    };
    TShown shown_[2];
    int changedFrom_ = 0;
    int changedTo_ = 0;
    std::int32_t value_ = 0;
};
