#pragma once

#include <QAccessibleWidget>

// What assistive technology is told of a control that labels name, a field
// or a stimulus image: the captions and the unit that the window's
// description gives it, each a "labelled by" relation. A Qt label can be the
// buddy of one control only, while one caption can name two fields (the two
// start lengths).
class TAccessibleLabelled : public QAccessibleWidget {
public:
    TAccessibleLabelled(QWidget* control, QAccessible::Role role);

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
};
