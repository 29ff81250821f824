// The window's controls as its behaviour (TForm1Behaviour) reaches them.
#include "form1.h"

#include "image.h"
#include "radio_group.h"
#include "spin_button.h"
#include "spin_edit.h"

#include <QCoreApplication>
#include <QFile>

#include <stdexcept>

namespace {

QString QtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path Native(const QString& name)
{
    // The one place where a name becomes the file system's bytes.
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

template <typename Control>
Control* TForm1::Named(std::string_view name) const
{
    const auto found = controls_.find(name);
    auto* control = found == controls_.end() ? nullptr : qobject_cast<Control*>(found->second);
    if (!control)
        throw std::logic_error("the window has no control " + std::string(name) + " of that kind");
    return control;
}

std::string TForm1::Text(std::string_view control) const
{
    return Named<QLineEdit>(control)->text().toStdString();
}

void TForm1::SetText(std::string_view control, const std::string& text)
{
    // QLineEdit raises textChanged, at once, only for a text that differs.
    Named<QLineEdit>(control)->setText(QString::fromStdString(text));
}

std::int32_t TForm1::ItemIndex(std::string_view group) const
{
    return Named<TRadioGroup>(group)->ItemIndex();
}

StimulusImage& TForm1::Canvas(std::string_view image)
{
    return Named<TImage>(image)->Canvas();
}

const StimulusImage* TForm1::Picture(std::string_view image) const
{
    const TImage* shown = Named<TImage>(image);
    return shown->HasPicture() ? &shown->Picture() : nullptr;
}

void TForm1::Describe(std::string_view image, const std::string& description)
{
    Named<TImage>(image)->setAccessibleDescription(QString::fromStdString(description));
}

// Gives the control the keyboard focus, which selects a field's text; in a
// window that is not active yet, the focus goes there when it becomes active.
void TForm1::ActivateControl(std::string_view control)
{
    QWidget* widget = Named<QWidget>(control);
    if (focusWidget() != widget)
        widget->setFocus(Qt::OtherFocusReason);
}

std::filesystem::path TForm1::FileName(std::string_view field) const
{
    return Native(Named<QLineEdit>(field)->text());
}

std::filesystem::path TForm1::ProgramFile() const
{
    return Native(QCoreApplication::applicationFilePath());
}

std::string TForm1::LowerCase(std::string_view text) const
{
    return QtText(text).toLower().toStdString();
}

void TForm1::Report(const TFailureReport& report)
{
    // A held arrow button would go on stepping, and failing, behind the box.
    for (TSpinButton* button : findChildren<TSpinButton*>())
        button->CancelPress();
    seams_.Report(this, QtText(report.Title), QtText(report.Text), QtText(report.FieldName));
}
