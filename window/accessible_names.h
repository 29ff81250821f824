#pragma once

#include <QList>

class QLabel;
class QWidget;

// What assistive technology hears of the window, from the window's
// description (window_description/form1.json), through Qt.

// Names every field and image as the behaviour's control_names.h names it,
// and describes a field by its hint where it has one. Each label becomes
// the buddy of the first control it names.
void NameControls(QWidget& form);

// The labels that name a control of the window, captions and unit, in
// reading order; none for a control that the description does not label.
QList<QLabel*> LabelsOf(const QWidget& control);
