#pragma once

#include "form1_controls.h"
#include "window_fields.h"

#include <exception>
#include <functional>
#include <random>
#include <string_view>

// What the experiment window does, whatever toolkit shows it: the trial
// cycle, which event runs which handler, the handlers that call one
// another, the save and the report of failures. The toolkit's window owns
// one, tells it each event by its control's name, and gives it its controls
// (TForm1Controls); everything here runs on the window's one thread, inside
// the event that started it.
class TForm1Behaviour {
public:
    // `draw` gives each trial's draw, 0 or 1; empty, the window's own
    // generator, seeded from the clock when the window is created.
    explicit TForm1Behaviour(TForm1Controls& controls, std::function<int()> draw = {});

    // The events, each run to its end or to its failure, which is reported
    // (TForm1Controls::Report) and ends the handler where it occurred.
    //   Created: the window and all its controls exist, with their defaults,
    //     and it is not shown yet (FormCreate, the first trial).
    //   Changed: a field's or a spin edit's text changed, by the user or by
    //     the program.
    //   Clicked: a button was clicked, or a radio group's selection moved to
    //     another item.
    // Each runs the handler that the window's description names for that
    // control's event (OnChange, OnClick), and nothing for a control that has
    // none.
    void Created();
    void Changed(std::string_view control);
    void Clicked(std::string_view control);

    // The handlers; each handler named after its control and its event.
    void FormCreate();
    void Button1Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void Button2Click();
    void Button3Click();

private:
    using THandler = void (TForm1Behaviour::*)();

    // The one place that catches: a failure ends its handler where it
    // occurs, keeps whatever ran before it, and is reported; the window
    // goes on.
    void OnEvent(THandler handler);
    void ReportFailure(const std::exception& failure);

    void StartTrial();
    int DrawStartLength();
    // A figure drawn afresh from the fields as they stand, and what it shows
    // told to assistive technology.
    void RedrawComparison();
    void RedrawTestFigure();
    void Redraw(std::string_view image, void (*drawing)(StimulusImage&, const TWindowFields&));
    void SaveTestStimulus();

    TForm1Controls& controls_;
    std::function<int()> draw_;
    std::mt19937 random_;
};
