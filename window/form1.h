#pragma once

#include "error_box.h"
#include "fonts.h"
#include "form1_behaviour.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QLabel;
class TBitBtn;
class TButton;
class TEdit;
class TImage;
class TRadioGroup;
class TSpinEdit;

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
// every drawing reads them afresh. What it does is TForm1Behaviour's; this
// is Qt's widgets and events for it.
class TForm1 : public QWidget, private TForm1Controls {
    Q_OBJECT

public:
    explicit TForm1(TForm1Seams seams = {});

    // The components of the window, each under its name.
    QLabel *Label1{}, *Label2{}, *Label3{}, *Label4{}, *Label5{}, *Label6{}, *Label7{}, *Label8{}, *Label9{},
        *Label10{}, *Label11{}, *Label12{}, *Label13{}, *Label14{}, *Label15{}, *Label16{}, *Label17{}, *Label18{},
        *Label19{}, *Label20{}, *Label21{}, *Label22{}, *Label23{}, *Label24{}, *Label25{}, *Label26{}, *Label27{},
        *Label28{}, *Label29{}, *Label30{}, *Label31{}, *Label32{};
    TImage *Image1{}, *Image2{};
    TEdit *Edit1{}, *Edit2{}, *Edit3{}, *Edit4{}, *Edit5{}, *Edit6{}, *Edit7{}, *Edit8{}, *Edit9{}, *Edit10{},
        *Edit11{}, *Edit12{}, *Edit13{};
    TSpinEdit *SpinEdit1{}, *SpinEdit2{};
    TRadioGroup *RadioGroup1{}, *RadioGroup2{};
    TButton *Button1{}, *Button2{}, *Button3{};
    TBitBtn* BitBtn1{};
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
