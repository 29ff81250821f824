/*
 * Builds a control's relations in two parts: the base class supplies the other kinds, and LabelsOf
 * supplies the label widgets found through the window's description.
 */
#include "accessible_labelled.h"

#include "accessible_names.h"

#include <QLabel>

TAccessibleLabelled::TAccessibleLabelled(QWidget* control, QAccessible::Role role)
    : QAccessibleWidget(control, role)
{
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
TAccessibleLabelled::relations(QAccessible::Relation match) const
{
    // The labels come from the description alone, not also from buddies.
    QAccessible::Relation others = match;
    others.setFlag(QAccessible::Label, false);
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related = QAccessibleWidget::relations(others);
    // A query for another relation alone, such as Controlled, skips the label lookup.
    if (match & QAccessible::Label)
        for (QLabel* label : LabelsOf(*widget()))
            related.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    return related;
}
