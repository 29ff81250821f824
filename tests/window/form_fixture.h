#pragma once

#include "bit_btn.h"
#include "button.h"
#include "drawn_images.h"
#include "edit.h"
#include "form1.h"
#include "image.h"
#include "image_check.h"
#include "radio_group.h"
#include "spin_button.h"
#include "spin_edit.h"
#include "window_fields.h"

#include <QByteArray>
#include <QString>
#include <Qt>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

struct Report {
    QString title;
    QString text;
    // The failing field's name, for assistive technology.
    QString field;
};

// A window whose trials draw what the test says and whose failures are
// collected instead of shown.
class FormTest : public testing::Test {
protected:
    // Builds the window with its first trial drawing `firstDraw`, shows it
    // and waits until it is active.
    void Open(int firstDraw = 0, const QFont& font = WindowFont());
    // The same with the test's own seams.
    void OpenWith(TForm1Seams seams);

    // A key through the focus, as the keyboard gives it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void Type(const char* characters);
    // Runs the event loop for `duration`, timed precisely.
    static void HoldFor(std::chrono::milliseconds duration);

    // The focused control's name; a radio item answers with its group's.
    static QString FocusName();

    std::unique_ptr<TForm1> form;
    int nextDraw = 0;
    int trials = 0;
    std::vector<Report> reports;
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A file's bytes, for BmpIs.
std::span<const std::uint8_t> BytesOf(const QByteArray& bytes);

// The fields as the window shows them now, as a drawing reads them, read
// here from the controls' texts rather than through the window's own code.
TWindowFields FieldsOf(const TForm1& form);
// A spin edit's value: a text that is not an integer reads as 0.
std::int32_t SpinValueOf(const QString& text);
