#include "form1.h"

#include "accessible_interfaces.h"
#include "accessible_names.h"
#include "bit_btn.h"
#include "button.h"
#include "edit.h"
#include "form1_layout.h"
#include "image.h"
#include "pictures.h"
#include "radio_group.h"
#include "spin_edit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

QString QText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void SetCaption(QLabel& label, const TControlDescription& control)
{
    label.setText(QText(control.Caption));
}

void SetCaption(QAbstractButton& button, const TControlDescription& control)
{
    button.setText(QText(control.Caption));
}

void SetCaption(TRadioGroup& group, const TControlDescription& control)
{
    group.setTitle(QText(control.Caption));
    group.SetItems(control.Items);
}

void SetCaption(QWidget&, const TControlDescription&)
{
}

// A label stands where the layout puts it, as large as its text.
void Place(QLabel& label, const QRect& bounds)
{
    label.move(bounds.topLeft());
    label.adjustSize();
}

void Place(QWidget& control, const QRect& bounds)
{
    control.setGeometry(bounds);
}

// The controls that a Tab stops at in a control's place in the focus order.
QList<QWidget*> FocusStops(TRadioGroup& group)
{
    return {group.Items().begin(), group.Items().end()};
}

QList<QWidget*> FocusStops(QWidget& control)
{
    return {&control};
}

void ShowSetting(TEdit& field, const std::string& text)
{
    field.setText(QString::fromStdString(text));
}

void ShowSetting(TSpinEdit& spinEdit, std::int32_t value)
{
    spinEdit.SetValue(value);
}

void ShowSetting(TRadioGroup& group, std::int32_t itemIndex)
{
    group.SetItemIndex(itemIndex);
}

// The one helper that makes a control of the layout: its kind is the type of
// the member that holds it; everything else comes from its row.
template <typename Control>
Control* CreateControl(TForm1& form, Control* TForm1Components::*member, const TControlDescription& row, int textHeight)
{
    auto* control = new Control(&form);
    form.*member = control;
    control->setObjectName(QText(row.Name));
    if (row.Font) {
        control->setFont(FontOfHeight(form.font(), row.Font->Height));
        QPalette palette = control->palette();
        palette.setColor(control->foregroundRole(), QColor::fromRgb(row.Font->Rgb));
        control->setPalette(palette);
    }
    SetCaption(*control, row);
    Place(*control, ScaledToFont(row.Bounds, textHeight));
    if (!row.Visible)
        control->hide();
    return control;
}

template <typename Control, typename Value>
Control* CreateControl(TForm1& form, TBound<Control, Value> bound, const TControlDescription& row, int textHeight)
{
    Control* control = CreateControl(form, bound.control, row, textHeight);
    ShowSetting(*control, TWindowFields{}.*bound.field);
    return control;
}

} // namespace

TForm1::TForm1(TForm1Seams seams)
    : seams_(std::move(seams)),
      behaviour_(*this, seams_.Draw)
{
    InstallAccessibleInterfaces();
    const TWindowDescription& window = Form1Description();
    setObjectName(QText(window.Name));
    setWindowTitle(QText(window.Caption));
    setWindowIcon(ProgramIcon());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setFont(seams_.Font);

    const int textHeight = TextHeight(font());
    CreateControls(textHeight);
    NameControls(*this);
    SaveDialog1 = new QObject(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    move(window.Left, window.Top);
    resize(ScaledToFont(DesignClientSize(), textHeight));

    for (const TControlDescription& control : window.Controls)
        controls_.emplace(control.Name, findChild<QWidget*>(QText(control.Name), Qt::FindDirectChildrenOnly));

    // The defaults are in place: from here on every change is an event.
    ConnectEvents();
    behaviour_.Created();
}

void TForm1::CreateControls(int textHeight)
{
    std::map<int, QList<QWidget*>> focusOrder;
    for (const TControlRow& row : Form1Layout()) {
        QList<QWidget*> stops =
            std::visit([&](auto slot) { return FocusStops(*CreateControl(*this, slot, row.description, textHeight)); },
                       row.control);
        if (row.description.Tab >= 0)
            focusOrder.emplace(row.description.Tab, std::move(stops));
    }
    QWidget* previous = nullptr;
    for (const auto& [tab, stops] : focusOrder)
        for (QWidget* stop : stops) {
            if (previous)
                setTabOrder(previous, stop);
            previous = stop;
        }
}

// Each control's events that the description gives a handler (a button's
// click and a radio group's new choice, every change of a field's or a spin
// edit's text) go to the behaviour, which runs that handler.
void TForm1::ConnectEvents()
{
    const auto on = [this](const TControlDescription& row, auto* sender, auto signal, auto event) {
        if (!sender)
            throw std::logic_error("the window's description has an event of " + std::string(row.Name) +
                                   ", which TForm1 cannot connect");
        connect(sender, signal, this, [this, event, name = std::string(row.Name)] { (behaviour_.*event)(name); });
    };
    for (const TControlDescription& control : Form1Description().Controls) {
        QWidget* widget = controls_.at(std::string(control.Name));
        if (!control.OnClick.empty()) {
            if (auto* group = qobject_cast<TRadioGroup*>(widget))
                on(control, group, &TRadioGroup::Click, &TForm1Behaviour::Clicked);
            else
                on(control, qobject_cast<QAbstractButton*>(widget), &QAbstractButton::clicked,
                   &TForm1Behaviour::Clicked);
        }
        if (!control.OnChange.empty())
            on(control, qobject_cast<QLineEdit*>(widget), &QLineEdit::textChanged, &TForm1Behaviour::Changed);
    }
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // A key that no control took comes from a push button or a radio item,
    // which take no typed characters. There a plain letter, in either case,
    // works as the access key that it is with Alt.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers == Qt::NoModifier) {
        const QList<TButton*> buttons = findChildren<TButton*>();
        const auto button = std::find_if(buttons.begin(), buttons.end(),
                                         [event](const TButton* b) { return b->HasAccessKey(event->key()); });
        if (button != buttons.end()) {
            (*button)->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
