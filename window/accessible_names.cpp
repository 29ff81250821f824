#include "accessible_names.h"

#include "form1_description.h"
#include "radio_group.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const TControlDescription& Described(std::string_view name)
{
    const auto controls = Form1Description().Controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [name](const TControlDescription& control) { return control.Name == name; });
    if (found == controls.end())
        throw std::logic_error("the window's description has no " + std::string(name));
    return *found;
}

template <typename Widget>
Widget* Child(const QWidget& form, std::string_view name)
{
    return form.findChild<Widget*>(Text(name));
}

} // namespace

void NameFields(QWidget& form)
{
    for (const TControlDescription& control : Form1Description().Controls) {
        if (control.Labels.empty())
            continue;
        auto* field = Child<QWidget>(form, control.Name);
        QStringList words;
        for (const std::string_view label : control.Labels)
            words << Text(Described(label).Caption);
        if (!control.Unit.empty())
            words << Text(Described(control.Unit).Caption);
        Child<QLabel>(form, control.Labels.front())->setBuddy(field);
        field->setAccessibleName(words.join(u' '));
    }
}

QString ImageDescription(const QWidget& form, bool drawn, std::string_view heading,
                         std::initializer_list<std::string_view> names)
{
    QStringList phrases;
    for (const std::string_view name : names) {
        const TControlDescription& control = Described(name);
        if (const auto* group = Child<TRadioGroup>(form, name)) {
            phrases << Text(control.Caption) + u' ' + Text(control.Items[group->ItemIndex()]);
            continue;
        }
        QStringList words;
        for (const std::string_view label : control.Labels)
            words << Text(Described(label).Caption);
        words << Child<QLineEdit>(form, name)->text() << Text(Described(control.Unit).Caption);
        phrases << words.join(u' ');
    }
    return Text(Described(heading).Caption) + QStringLiteral(": ") + phrases.join(u'、') +
           (drawn ? QString() : QStringLiteral("（描けません）"));
}
