#pragma once

#include <QString>

class QWidget;

// The report of a failure: a modal box over `owner` with the stop icon, the
// text and one OK button. The window takes no input until it is dismissed.
void ShowErrorBox(QWidget* owner, const QString& title, const QString& text);
