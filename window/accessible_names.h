#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>

class QWidget;

// What assistive technology hears of the window, the same as the web page
// gives it, from the window's description (layout/form1.json).

// Names every field of the window by the captions beside it and its unit
// ("矢羽の長さ pixels"), each first caption the field's buddy.
void NameFields(QWidget& form);

// An image's text alternative: the caption `heading`, then each named
// choice or field of `form` as the window captions it, with the value it now
// holds; "（描けません）" after a drawing that failed.
QString ImageDescription(const QWidget& form, bool drawn, std::string_view heading,
                         std::initializer_list<std::string_view> names);
