// The drawing engine: each figure against the floor of clearing the image.
#include "bmp_encoder.h"
#include "canvas_steps.h"
#include "derived_values.h"
#include "drawings.h"
#include "fin_geometry.h"
#include "stimulus_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// The floor: what every drawing does first, painting the 400 x 400 raster
// white. The raster holds a picture on every row before each clear (painted
// outside the timing), so that every pixel is written: a row that is white
// already would be skipped.
void ClearToWhite(benchmark::State& state)
{
    StimulusImage image(StimulusSize, StimulusSize);
    for (auto _ : state) {
        image.SetBrushColor(clBlack);
        image.FillRect(0, 0, 1, StimulusSize);
        const auto start = std::chrono::steady_clock::now();
        ClearStimulus(image);
        benchmark::DoNotOptimize(image.Bytes().data());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(ClearToWhite)->Name("Floor/ClearStimulus")->UseManualTime();

TWindowFields Defaults(int kind)
{
    TWindowFields fields;
    fields.FigureKind() = kind;
    return fields;
}

TWindowFields ThickPens(int kind)
{
    TWindowFields fields = Defaults(kind);
    fields.FinThickness() = fields.FrameThickness() = "20";
    fields.MainLineWidth() = "40";
    return fields;
}

// The worst settings found by searching combinations of extreme values: pens
// so wide that every fin and frame stroke covers the whole image, and strokes
// whose edge crosses it, so their rows must be worked out one by one.
TWindowFields Worst(int kind, const char* length, const char* width, const char* frame, const char* fin,
                    const char* finLength, const char* angle)
{
    TWindowFields fields = Defaults(kind);
    fields.MainLineLength() = length;
    fields.MainLineWidth() = width;
    fields.FrameThickness() = frame;
    fields.FinThickness() = fin;
    fields.FinLength() = finLength;
    fields.FinAngle() = angle;
    return fields;
}

void TestFigure(benchmark::State& state, const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    for (auto _ : state) {
        DrawTestFigure(image, fields);
        benchmark::DoNotOptimize(image.Bytes().data());
    }
}

void Comparison(benchmark::State& state, const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    for (auto _ : state) {
        DrawComparison(image, fields);
        benchmark::DoNotOptimize(image.Bytes().data());
    }
}

// Both fin extents of one drawing: one exact cosine and one exact sine.
void FinExtents(benchmark::State& state, std::int32_t finLength, std::int32_t angle)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(FinDX(finLength, angle));
        benchmark::DoNotOptimize(FinDY(finLength, angle));
    }
}

const char* const Kinds[] = {"Inward", "Outward", "Stacked", "Brentano"};

const bool Registered = [] {
    benchmark::RegisterBenchmark("FinExtents/Defaults", FinExtents, 50, 30);
    benchmark::RegisterBenchmark("FinExtents/HugeAngle", FinExtents, 2147483647, 1194974781);
    // A cosine so near zero that 128 bits do not decide it: the 256-bit evaluation.
    benchmark::RegisterBenchmark("FinExtents/WiderEvaluation", FinExtents, 2147483647, -2993130);
    benchmark::RegisterBenchmark("Comparison/Defaults", Comparison, TWindowFields{});
    TWindowFields bar;
    bar.ComparisonHeight() = 40;
    bar.FrameThickness() = "20";
    benchmark::RegisterBenchmark("Comparison/ThickPens", Comparison, bar);
    for (int kind = 0; kind < 4; ++kind) {
        const std::string name = std::string("TestFigure/") + Kinds[kind];
        benchmark::RegisterBenchmark((name + "/Defaults").c_str(), TestFigure, Defaults(kind));
        benchmark::RegisterBenchmark((name + "/ThickPens").c_str(), TestFigure, ThickPens(kind));
    }
    benchmark::RegisterBenchmark("Worst/BrentanoHugePens", TestFigure,
                                 Worst(3, "1073741824", "2000000000", "2000000000", "1000000", "1", "1194974781"));
    benchmark::RegisterBenchmark("Worst/BrentanoMaxPens", TestFigure,
                                 Worst(3, "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
                                       "-2147483648"));
    benchmark::RegisterBenchmark("Worst/StackedEdgesCrossing", TestFigure,
                                 Worst(2, "-2147483648", "-1", "1073741824", "2147483647", "-2147483648", "45"));
    // Eight fins 255 pixels wide crossing the whole image and eight short
    // frame strokes 200 wide, in colours that are not greys.
    TWindowFields across = Worst(2, "20", "3", "200", "255", "2147483647", "1754178506");
    across.FrameBrightness() = "256";
    across.FillBrightness() = "2147483647";
    across.FinBrightness() = "60000";
    across.PairGap() = "3";
    across.FinPlacement() = 1;
    benchmark::RegisterBenchmark("Worst/StackedWideFinsAcross", TestFigure, across);
    TWindowFields farComparison;
    farComparison.ComparisonLength() = 2147483647;
    farComparison.ComparisonHeight() = -2147483647 - 1;
    farComparison.FrameThickness() = "2147483647";
    benchmark::RegisterBenchmark("Worst/Comparison", Comparison, farComparison);
    return true;
}();

StimulusImage DefaultFigure()
{
    StimulusImage image(StimulusSize, StimulusSize);
    DrawTestFigure(image, TWindowFields{});
    return image;
}

void EncodeDefaultFigure(benchmark::State& state)
{
    const StimulusImage image = DefaultFigure();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeBmp(image).data());
}
BENCHMARK(EncodeDefaultFigure)->Name("Bmp/Encode");

// Saving: the safe write (temporary file, then rename) against writing the
// same bytes straight into the file with a plain stream.
void WriteSafely(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto bytes = EncodeBmp(DefaultFigure());
    const std::string path = dir.filePath("stimulus.bmp").toStdString();
    for (auto _ : state)
        WriteStimulusFile(path, path, bytes);
}
BENCHMARK(WriteSafely)->Name("Save/WriteStimulusFile");

void WriteWithOfstream(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto bytes = EncodeBmp(DefaultFigure());
    const std::string path = dir.filePath("stimulus.bmp").toStdString();
    for (auto _ : state) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}
BENCHMARK(WriteWithOfstream)->Name("Save/Ofstream");

} // namespace
