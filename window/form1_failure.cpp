#include "form1.h"

#include "accessible_names.h"
#include "program_title.h"
#include "spin_button.h"

#include "errors.h"

#include <QCoreApplication>

void TForm1::OnEvent(void (TForm1::*handler)())
{
    // The one place that catches: a failure ends its handler where it occurs,
    // keeps whatever ran before it, and is reported; the window goes on.
    try {
        (this->*handler)();
    } catch (const std::exception& failure) {
        ReportFailure(failure);
    }
}

void TForm1::ReportFailure(const std::exception& failure)
{
    // A held arrow button would go on stepping, and failing, behind the box.
    for (TSpinButton* button : findChildren<TSpinButton*>())
        button->CancelPress();
    // The message, and on a line of its own what the failure adds to it: a
    // save that failed half-way says that the file is incomplete.
    std::string text = ReportText(FailureMessage(failure));
    if (const auto* ours = dynamic_cast<const Exception*>(&failure); ours && !ours->Detail().empty())
        text += "\n" + ours->Detail();
    // A conversion failure names the setting; assistive technology hears
    // the field that holds it. The message stays as the window words it.
    const auto* conversion = dynamic_cast<const EConvertError*>(&failure);
    seams_.Report(this, ProgramTitle(QCoreApplication::applicationFilePath()), QString::fromStdString(text),
                  conversion ? NameOfSettingField(*this, conversion->Setting()) : QString());
}
