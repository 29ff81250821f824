/*
 * Carries the labels of the window's description over to Qt, resolving names among the form's
 * direct children. NameControls goes from description to widgets, setting names, hints and
 * buddies. LabelsOf goes the other way, from a control's object name to its entry and on to the
 * label widgets.
 */
#include "accessible_names.h"

#include "control_names.h"

#include <QLabel>

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget>
Widget* Child(const QWidget& form, std::string_view name)
{
    return form.findChild<Widget*>(Text(name), Qt::FindDirectChildrenOnly);
}

} // namespace

void NameControls(QWidget& form)
{
    for (const TControlDescription& control : Form1Description().Controls) {
        if (control.Labels.empty())
            continue;
        // The child is used without a null check, so the controls must be created and given their
        // object names before this runs.
        auto* named = Child<QWidget>(form, control.Name);
        named->setAccessibleName(Text(AccessibleName(control)));
        if (!control.Hint.empty())
            named->setAccessibleDescription(Text(AccessibleHint(control)));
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
    const QWidget* form = control.parentWidget();
    const TControlDescription* described = FindDescribed(control.objectName().toStdString());
    if (!described || !form)
        return {};
    QList<QLabel*> labels;
    for (const std::string_view label : described->Labels)
        labels << Child<QLabel>(*form, label);
    if (!described->Unit.empty())
        labels << Child<QLabel>(*form, described->Unit);
    // A name without a matching QLabel yields null; dropping it lets callers dereference each
    // entry.
    labels.removeAll(nullptr);
    return labels;
}
