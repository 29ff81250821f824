// The window on the platform that QT_QPA_PLATFORM names (offscreen unless
// set; xcb on a virtual X display puts each frame on a real X server): the
// observer's key beside a bare widget that paints a whole image, a save
// through the window, and start-up to the first paint.
#include "button.h"
#include "edit.h"
#include "form1.h"
#include "image.h"
#include "spin_edit.h"

#include "derived_values.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Runs `act`, then the event loop until `widget` has been painted: the
// window puts the frame on the screen right after its widgets' paints.
class TPaintWait : public QObject {
public:
    explicit TPaintWait(QWidget* widget)
        : widget_(widget)
    {
        widget->installEventFilter(this);
    }

    void operator()(const std::function<void()>& act)
    {
        painted_ = false;
        act();
        for (int round = 0; !painted_; ++round) {
            if (round == 100)
                qFatal("the widget was not painted");
            QCoreApplication::processEvents();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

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
// and put on the screen, as the window's event loop does it. Up and Down
// alternate, so the comparison stays near its start length.
void ObserverKey(benchmark::State& state)
{
    const auto form = ShownWindow();
    TPaintWait paintWait(form->Image2);
    bool up = true;
    for (auto _ : state) {
        paintWait([&] { QTest::keyClick(form->SpinEdit1, up ? Qt::Key_Up : Qt::Key_Down); });
        up = !up;
    }
}
BENCHMARK(ObserverKey)->Name("Window/ObserverKey");

// The peer of the observer's key: a bare widget, alone in its window, that
// paints a 400 x 400 image in the screen's own format, as the least any
// window does to show a new comparison.
class TBareImage : public QWidget {
public:
    TBareImage()
        : image_(StimulusSize, StimulusSize, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        setFixedSize(image_.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

void BareImageRepaint(benchmark::State& state)
{
    TBareImage image;
    image.show();
    if (!QTest::qWaitForWindowExposed(&image))
        qFatal("the bare image was not shown");
    TPaintWait paintWait(&image);
    for (auto _ : state)
        paintWait([&] { image.update(); });
}
BENCHMARK(BareImageRepaint)->Name("Window/BareImageRepaint");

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
