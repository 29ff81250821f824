#include "form1.h"

#include "accessible_names.h"
#include "image.h"
#include "spin_edit.h"

#include "drawings.h"
#include "read_settings.h"

#include <QScopeGuard>

#include <chrono>

void TForm1::FormCreate()
{
    // Any generator with two equally likely outcomes serves: the standard
    // Mersenne Twister, seeded once from the clock.
    random_.seed(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    StartTrial();
}

void TForm1::Button1Click()
{
    StartTrial();
}

void TForm1::RadioGroup1Click()
{
    Button1Click();
}

void TForm1::RadioGroup2Click()
{
    Button1Click();
}

void TForm1::SpinEdit1Change()
{
    RedrawComparison();
}

void TForm1::SpinEdit2Change()
{
    RedrawComparison();
}

// Button2 ("比較刺激図形描画") is hidden; a click on it, like a change of either
// spin edit, redraws the comparison.
void TForm1::Button2Click()
{
    RedrawComparison();
}

void TForm1::RedrawComparison()
{
    bool drawn = false;
    const auto describe =
        qScopeGuard([&] { Image2->setAccessibleDescription(ImageDescription(*this, drawn, "Image2")); });
    DrawComparison(Image2->Canvas(), ReadWindowFields());
    drawn = true;
}

void TForm1::RedrawTestFigure()
{
    bool drawn = false;
    const auto describe =
        qScopeGuard([&] { Image1->setAccessibleDescription(ImageDescription(*this, drawn, "Image1")); });
    DrawTestFigure(Image1->Canvas(), ReadWindowFields());
    drawn = true;
}

// One trial: a random start length for the comparison, both figures drawn
// from the current settings, and the observer's keys on the comparison.
void TForm1::StartTrial()
{
    const int draw = DrawStartLength();
    // When this changes SpinEdit1's text, its change event draws the
    // comparison inside the assignment, and reports its own failure there.
    SpinEdit1->SetValue(ReadStartLength(ReadWindowFields(), draw));
    RedrawTestFigure();
    RedrawComparison();
    ActivateControl(SpinEdit1);
}

int TForm1::DrawStartLength()
{
    return seams_.Draw ? seams_.Draw() : std::uniform_int_distribution<int>(0, 1)(random_);
}

// Gives the control the keyboard focus, which selects a field's text; in a
// window that is not active yet, the focus goes there when it becomes active.
void TForm1::ActivateControl(QWidget* control)
{
    if (focusWidget() != control)
        control->setFocus(Qt::OtherFocusReason);
}
