#pragma once

#include <QList>
#include <QString>

#include <string_view>

class QLabel;
class QWidget;

// What assistive technology hears of the window, from the window's
// description (window_description/form1.json).

// Names every field and image by its caption, then its number where one
// caption names several fields ("比較刺激の横の長の初期値 2"), then its unit
// ("矢羽の長さ pixels"); describes a field by its hint where it has one. Each
// label becomes the buddy of the first control it names.
void NameControls(QWidget& form);

// The labels that name a control of the window, captions and unit, in
// reading order; none for a control that the description does not label.
QList<QLabel*> LabelsOf(const QWidget& control);

// The name of the field that holds `setting` ("FinAngle"), as assistive
// technology hears it; empty when no field holds it.
QString NameOfSettingField(const QWidget& form, std::string_view setting);

// An image's description: its heading, then each choice or field of `form`
// that the window's description names for it, as the window captions it,
// with the value it now holds; "（描けません）" after a drawing that failed.
QString ImageDescription(const QWidget& form, bool drawn, std::string_view image);
