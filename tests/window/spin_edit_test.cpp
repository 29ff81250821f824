/*
 * Checks how the spin edit changes its value by arrow keys, by its buttons and by typed or pasted
 * text, and that the comparison picture follows. The tests act through input events and then read
 * the text, the picture and the reports. Stepping redraws the comparison without starting a trial.
 */
#include "form_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>

using namespace std::chrono_literals;

namespace {

TSpinButton* Arrow(const TSpinEdit* spinEdit, const char* name)
{
    return spinEdit->findChild<TSpinButton*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(FormTest, SpinEditStepsByOneAndWrapsAroundAt32Bits)
{
    struct Case {
        const char* text;
        const char* input;
        const char* stepped;
    };
    // Text that is no whole number counts as 0 before the step: "150.5" goes down to -1, not 149.
    // A leading "$" marks hexadecimal, so "$10" is 16 and steps to 17.
    const Case cases[] = {
        {"150", "Up", "151"},
        {"150", "Down", "149"},
        {"0", "Down", "-1"},
        {"2147483647", "Up", "-2147483648"},
        {"-2147483648", "Down", "2147483647"},
        {"abc", "Up", "1"},
        {"150.5", "Down", "-1"},
        {"$10", "Up", "17"},
        {"2147483647", "UpButton", "-2147483648"},
        {"-5", "DownButton", "-6"},
    };
    Open(0);
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.text << " " << row.input);
        form->SpinEdit1->setText(QString::fromLatin1(row.text));
        const QString input = QString::fromLatin1(row.input);
        if (input == "Up")
            Press(Qt::Key_Up);
        else if (input == "Down")
            Press(Qt::Key_Down);
        else
            QTest::mouseClick(Arrow(form->SpinEdit1, row.input), Qt::LeftButton);
        EXPECT_EQ(form->SpinEdit1->text(), row.stepped);
        EXPECT_TRUE(ImageIs(form->Image2->Picture(), ComparisonAt(form->SpinEdit1->Value())));
        EXPECT_EQ(FocusName(), "SpinEdit1");
    }
    // The one trial is the opening one; none of the steps added to it.
    EXPECT_EQ(trials, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FormTest, SpinEditRefusesTypedCharactersButNotAPaste)
{
    Open(0);
    // The accepted decimal point depends on the system's locale, so the table takes it from there.
    const char decimalPoint = QLocale::system().decimalPoint().at(0).toLatin1();
    // An accepted character replaces the selected "50"; a refused one leaves it standing.
    const std::pair<char, QString> typed[] = {
        {'7', "7"}, {'-', "-"}, {'+', "+"}, {decimalPoint, QString(QLatin1Char(decimalPoint))},
        {'a', "50"}, {' ', "50"}, {'\r', "50"},
    };
    for (const auto& [character, text] : typed) {
        SCOPED_TRACE(character);
        form->SpinEdit1->setText("50");
        form->SpinEdit1->selectAll();
        // With no widget given, the key goes to the one that has the focus.
        QTest::keyClick(static_cast<QWidget*>(nullptr), character);
        EXPECT_EQ(form->SpinEdit1->text(), text);
    }

    form->SpinEdit1->selectAll();
    QApplication::clipboard()->setText("abc");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->SpinEdit1->text(), "abc");
    EXPECT_EQ(form->SpinEdit1->Value(), 0);
    EXPECT_TRUE(ImageIs(form->Image2->Picture(), ComparisonAt(0)));
    Press(Qt::Key_Up);
    EXPECT_EQ(form->SpinEdit1->text(), "1");
    EXPECT_TRUE(reports.empty());
}

// A press on the up arrow held for 1050 ms steps at 400, 500, ... 1000 ms and
// on the release, each time only while the pointer is over the button. A
// failing step cancels the press: no further step comes.
TEST_F(FormTest, HeldArrowButtonRepeatsWhileOverItUntilReleasedOrFailing)
{
    struct Case {
        const char* finLength;
        bool leaveAfterFirstStep;
        int length;
        std::size_t reports;
    };
    // The length starts at 50. Held throughout, it gains seven timed steps and one on release,
    // giving 58. In the failing case the text has already moved to 51 when the drawing fails on
    // the fin length "x", so one report comes and the length stays there.
    const Case cases[] = {
        {"50", false, 58, 0},
        {"50", true, 51, 0},
        {"x", false, 51, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.finLength << (row.leaveAfterFirstStep ? " leaving" : ""));
        reports.clear();
        Open(0);
        form->Edit10->setText(QString::fromLatin1(row.finLength));
        // Starting with the focus elsewhere shows that the press itself brings it to the spin
        // edit.
        form->Button1->setFocus(Qt::TabFocusReason);
        TSpinButton* up = Arrow(form->SpinEdit1, "UpButton");
        QTest::mousePress(up, Qt::LeftButton);
        EXPECT_EQ(FocusName(), "SpinEdit1");
        // A point above the button, outside its area.
        const QPoint away(up->width() / 2, -up->height());
        if (row.leaveAfterFirstStep) {
            // 450 ms falls between the steps at 400 and 500 ms, so exactly one has happened when
            // the pointer leaves.
            HoldFor(450ms);
            QTest::mouseMove(up, away);
            HoldFor(600ms);
            QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, away);
        } else {
            HoldFor(1050ms);
            QTest::mouseRelease(up, Qt::LeftButton);
        }
        EXPECT_EQ(form->SpinEdit1->text(), QString::number(row.length));
        EXPECT_EQ(reports.size(), row.reports);
    }
}
