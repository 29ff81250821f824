#include "accessible_names.h"

#include "form1_description.h"
#include "radio_group.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const TControlDescription* Find(std::string_view name)
{
    const auto controls = Form1Description().Controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [name](const TControlDescription& control) { return control.Name == name; });
    return found == controls.end() ? nullptr : &*found;
}

const TControlDescription& Described(std::string_view name)
{
    if (const TControlDescription* control = Find(name))
        return *control;
    throw std::logic_error("the window's description has no " + std::string(name));
}

template <typename Widget>
Widget* Child(const QWidget& form, std::string_view name)
{
    return form.findChild<Widget*>(Text(name), Qt::FindDirectChildrenOnly);
}

// The controls that a caption names, in reading order.
std::vector<std::string_view> NamedBy(std::string_view label)
{
    std::vector<std::string_view> named;
    for (const TControlDescription& control : Form1Description().Controls)
        if (std::find(control.Labels.begin(), control.Labels.end(), label) != control.Labels.end())
            named.push_back(control.Name);
    return named;
}

// A control's name. Only its first label is its caption: a later one joins
// it to the caption before it (the "と" between the two start lengths) and
// is read as one of its labels.
QString NameOf(const TControlDescription& control)
{
    QStringList words{Text(Described(control.Labels.front()).Caption)};
    const std::vector<std::string_view> sharing = NamedBy(control.Labels.front());
    if (sharing.size() > 1)
        words << QString::number(std::find(sharing.begin(), sharing.end(), control.Name) - sharing.begin() + 1);
    if (!control.Unit.empty())
        words << Text(Described(control.Unit).Caption);
    return words.join(u' ');
}

} // namespace

void NameControls(QWidget& form)
{
    for (const TControlDescription& control : Form1Description().Controls) {
        if (control.Labels.empty())
            continue;
        auto* named = Child<QWidget>(form, control.Name);
        named->setAccessibleName(NameOf(control));
        if (!control.Hint.empty())
            named->setAccessibleDescription(Text(Described(control.Hint).Caption));
        // A caption of two fields stays the buddy of the first.
        for (const std::string_view label : control.Labels) {
            auto* caption = Child<QLabel>(form, label);
            if (!caption->buddy())
                caption->setBuddy(named);
        }
    }
}

QList<QLabel*> LabelsOf(const QWidget& control)
{
    const TControlDescription* described = Find(control.objectName().toStdString());
    const QWidget* form = control.parentWidget();
    if (!described || !form)
        return {};
    QList<QLabel*> labels;
    for (const std::string_view label : described->Labels)
        labels << Child<QLabel>(*form, label);
    if (!described->Unit.empty())
        labels << Child<QLabel>(*form, described->Unit);
    labels.removeAll(nullptr);
    return labels;
}

QString NameOfSettingField(const QWidget& form, std::string_view setting)
{
    const auto controls = Form1Description().Controls;
    const auto holder = std::find_if(controls.begin(), controls.end(), [setting](const TControlDescription& control) {
        return !setting.empty() && control.Setting == setting;
    });
    const auto* field = holder == controls.end() ? nullptr : Child<QWidget>(form, holder->Name);
    return field ? field->accessibleName() : QString();
}

QString ImageDescription(const QWidget& form, bool drawn, std::string_view image)
{
    QStringList phrases;
    for (const std::string_view name : Described(image).Description) {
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
    const std::string_view heading = Described(image).Labels.front();
    return Text(Described(heading).Caption) + QStringLiteral(": ") + phrases.join(u'、') +
           (drawn ? QString() : QStringLiteral("（描けません）"));
}
