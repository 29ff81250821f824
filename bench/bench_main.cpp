// The benchmarks, each reported as a ratio to a reference measured in the
// same run (drawings to the floor of clearing the raster, saving to a plain
// stream write) or to a display frame.
#include "ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// onScreen: a platform that puts the window's pixels on a screen (xcb),
// rather than offscreen.
std::vector<TBenchmarkAim> Aims(bool onScreen)
{
    std::vector<TBenchmarkAim> aims;
    const auto against = [&](const std::string& benchmark, const std::string& reference, double limit) {
        aims.push_back({benchmark, reference, 0, limit});
    };
    // Aims: the window's defaults within 2x the floor, any other settings,
    // the worst included, within 20x.
    against("Comparison/Defaults", "Floor/ClearStimulus", 2);
    against("Comparison/ThickPens", "Floor/ClearStimulus", 20);
    for (const char* kind : {"Inward", "Outward", "Stacked", "Brentano"}) {
        against(std::string("TestFigure/") + kind + "/Defaults", "Floor/ClearStimulus", 2);
        against(std::string("TestFigure/") + kind + "/ThickPens", "Floor/ClearStimulus", 20);
    }
    for (const char* worst :
         {"BrentanoHugePens", "BrentanoMaxPens", "StackedEdgesCrossing", "StackedWideFinsAcross", "Comparison"})
        against(std::string("Worst/") + worst, "Floor/ClearStimulus", 20);
    for (const char* extents : {"Defaults", "HugeAngle", "WiderEvaluation"})
        against(std::string("FinExtents/") + extents, "Floor/ClearStimulus", 0);
    against("Bmp/Encode", "Save/Ofstream", 0);
    against("Save/WriteStimulusFile", "Save/Ofstream", 0);
    against("Save/ThroughWindow", "Save/Ofstream", 0);
    // The observer's key within 1 ms, under 6% of a frame at 60 Hz.
    constexpr double Frame = 1.0 / 60;
    aims.push_back({"Window/ObserverKey", "", Frame, 0.06});
    // Beside a bare widget that paints a whole image, both put on a screen:
    // offscreen, putting pixels there costs nothing, and the key's repaint of
    // the length's field outweighs the image's.
    against("Window/ObserverKey", "Window/BareImageRepaint", onScreen ? 1.5 : 0);
    aims.push_back({"Window/StartUpToFirstPaint", "", Frame, 0});
    return aims;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Medians of repeated runs, unless told otherwise on the command line.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), aggregatesOnly.data()});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter(Aims(QGuiApplication::platformName() != QLatin1String("offscreen")));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
