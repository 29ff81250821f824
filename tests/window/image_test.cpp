// What the window puts on the screen of its images: a redraw repaints only
// the rows that it painted, and what the screen shows is still every pixel
// of the raster.
#include "form_fixture.h"

#include <QApplication>
#include <QImage>
#include <QScreen>

#include <functional>

namespace {

// The image's pixels as the window's backing store holds them, once the
// event loop has repainted what the last drawing changed.
QImage OnScreen(const TForm1& form, const TImage& image)
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    const QPoint at = image.mapTo(&form, QPoint(0, 0));
    return form.screen()
        ->grabWindow(form.winId(), at.x(), at.y(), image.width(), image.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB888);
}

RasterView ViewOf(const QImage& image)
{
    return {image.width(), image.height(), {image.constBits(), static_cast<std::size_t>(image.sizeInBytes())}};
}

// Keys and changes that redraw the comparison by a row, by many rows and to
// white, and a new trial that redraws both images: after each, the screen
// shows both rasters exactly.
TEST_F(FormTest, TheScreenShowsEveryPixelOfBothImagesAfterEachRedraw)
{
    Open();
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"the first trial", [] {}},
        {"Up", [] { Press(Qt::Key_Up); }},
        {"Up again", [] { Press(Qt::Key_Up); }},
        {"Down", [] { Press(Qt::Key_Down); }},
        {"a bar 40 high", [this] { form->SpinEdit2->SetValue(40); }},
        {"a line again", [this] { form->SpinEdit2->SetValue(1); }},
        {"a comparison that fails to draw",
         [this] {
             form->Edit5->setText("x");
             form->SpinEdit1->SetValue(70);
         }},
        {"a new trial",
         [this] {
             form->Edit5->setText("0");
             form->Button1->click();
         }},
    };
    for (const auto& step : steps) {
        step.act();
        const QImage comparison = OnScreen(*form, *form->Image2);
        ASSERT_EQ(comparison.bytesPerLine(), 3 * comparison.width()) << "rows without padding";
        EXPECT_TRUE(ImageIs(ViewOf(comparison), ViewOf(form->Image2->Picture()))) << step.what << ": Image2";
        const QImage test = OnScreen(*form, *form->Image1);
        EXPECT_TRUE(ImageIs(ViewOf(test), ViewOf(form->Image1->Picture()))) << step.what << ": Image1";
    }
}

} // namespace
