// The window on the offscreen platform: the observer's key, a save through
// the window, and start-up to the first paint.
#include "button.h"
#include "edit.h"
#include "form1.h"
#include "image.h"
#include "spin_edit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TForm1> ShownWindow()
{
    auto form = std::make_unique<TForm1>(TForm1Seams{.Draw = [] { return 1; }});
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the window did not become active");
    return form;
}

// From an Up or Down key delivered to SpinEdit1 to the new comparison painted
// into the window's backing store, ready for the screen. Up and Down
// alternate, so the comparison stays near its start length.
void ObserverKey(benchmark::State& state)
{
    const auto form = ShownWindow();
    bool up = true;
    for (auto _ : state) {
        QTest::keyClick(form->SpinEdit1, up ? Qt::Key_Up : Qt::Key_Down);
        form->Image2->repaint();
        up = !up;
    }
}
BENCHMARK(ObserverKey)->Name("Window/ObserverKey");

// A click on "テスト刺激を保存": encoding Image1 and writing it safely.
void SaveThroughWindow(benchmark::State& state)
{
    const auto form = ShownWindow();
    QTemporaryDir dir;
    form->Edit3->setText(dir.filePath("stimulus.bmp"));
    for (auto _ : state)
        form->Button3->click();
}
BENCHMARK(SaveThroughWindow)->Name("Save/ThroughWindow");

// Building the window, with its first trial, until it has painted.
void StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form(TForm1Seams{.Draw = [] { return 0; }});
        form.show();
        form.repaint();
    }
}
BENCHMARK(StartUp)->Name("Window/StartUpToFirstPaint")->Unit(benchmark::kMillisecond);

} // namespace
