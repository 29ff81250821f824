#pragma once

#include <QString>

class QWidget;

// The report of a failure: a modal box over `owner` with the stop icon, the
// text and one OK button. The window takes no input until it is dismissed.
// `field`, the name of the field whose text failed (empty for other
// failures), is the box's description to assistive technology: the text
// alone does not say where the failing text stands.
void ShowErrorBox(QWidget* owner, const QString& title, const QString& text, const QString& field);
