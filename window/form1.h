#pragma once

#include "error_box.h"
#include "fonts.h"
#include "form1_behaviour.h"
#include "form1_components.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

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
// What it does is TForm1Behaviour's; this is Qt's widgets and events for it.
class TForm1 : public QWidget, public TForm1Components, private TForm1Controls {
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

    // TForm1Controls
    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, const std::string& text) override;
    std::int32_t ItemIndex(std::string_view group) const override;
    StimulusImage& Canvas(std::string_view image) override;
    const StimulusImage* Picture(std::string_view image) const override;
    void Describe(std::string_view image, const std::string& description) override;
    void ActivateControl(std::string_view control) override;
    std::filesystem::path FileName(std::string_view field) const override;
    std::filesystem::path ProgramFile() const override;
    std::string LowerCase(std::string_view text) const override;
    void Report(const TFailureReport& report) override;

    // The control of that name in the window's description.
    template <typename Control>
    Control* Named(std::string_view name) const;

    TForm1Seams seams_;
    TForm1Behaviour behaviour_;
    std::map<std::string, QWidget*, std::less<>> controls_;
};
