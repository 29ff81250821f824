#pragma once

#include "error_box.h"
#include "fonts.h"
#include "form1_components.h"
#include "window_fields.h"

#include <QFont>
#include <QWidget>

#include <exception>
#include <functional>
#include <random>

// What a test replaces to run the window without chance, without boxes that
// block, or with another font.
struct TForm1Seams {
    // Each trial's draw, 0 or 1; empty: the form's own generator.
    std::function<int()> Draw;
    // How a failure is shown to the user; `field` names, for assistive
    // technology, the field whose text failed.
    std::function<void(QWidget* owner, const QString& title, const QString& text, const QString& field)> Report =
        ShowErrorBox;
    // The window font; its text height scales the whole layout.
    QFont Font = WindowFont();
};

// The experiment window: the test figure on the left, the comparison on the
// right, the settings below. Its fields are the experiment's only settings;
// every drawing reads them afresh. Its components (Label1, Edit1 …) are
// the members of TForm1Components, each under its name in the description.
class TForm1 : public QWidget, public TForm1Components {
    Q_OBJECT

public:
    explicit TForm1(TForm1Seams seams = {});

    // The save dialog of the layout. Nothing opens it (the path is typed into
    // Edit3), so it stays a plain named component: building a file dialog
    // would only slow the start.
    QObject* SaveDialog1{};

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls(int textHeight);
    void ConnectEvents();

    // The event handlers. A failure leaves them as an exception, which ends
    // the handler where it occurs.
    void FormCreate();
    void Button1Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void Button2Click();
    void Button3Click();

    void StartTrial();
    // Draw a figure afresh from the fields as they stand, and say what it
    // shows to assistive technology.
    void RedrawComparison();
    void RedrawTestFigure();
    void SaveTestStimulus();
    int DrawStartLength();
    TWindowFields ReadWindowFields() const;
    void ActivateControl(QWidget* control);

    // The edge of every event: runs its handler and reports its failure.
    void OnEvent(void (TForm1::*handler)());
    void ReportFailure(const std::exception& failure);

    TForm1Seams seams_;
    std::mt19937 random_;
};
