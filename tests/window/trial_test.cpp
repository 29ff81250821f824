#include "form_fixture.h"

#include <QAccessible>
#include <QTest>

#include <functional>

// The window's own draw of the start length, which every other window test
// replaces with its own: over many trials each start length comes about as
// often as the other. Of 1000 fair draws each side gets 400 to 600 but once
// in billions of runs (more than six standard deviations); a draw that
// always takes one field, or favours one two to one, falls outside.
TEST_F(FormTest, TrialsTakeEitherStartLengthAboutHalfTheTime)
{
    OpenWith({.Draw = {}, .Report = [this](QWidget*, const QString& title, const QString& text, const QString& field) {
                  reports.push_back({title, text, field});
              }});
    form->Edit4->setText("70");
    form->Edit13->setText("230");
    constexpr int Trials = 1000;
    int first = 0;
    int second = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        form->Button1->click();
        const QString length = form->SpinEdit1->text();
        ASSERT_TRUE(length == "70" || length == "230") << "trial " << trial << " started at " << length.toStdString();
        (length == "70" ? first : second) += 1;
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(first >= 400 && second >= 400)
        << Trials << " trials started " << first << " times at Edit4's 70 and " << second << " times at Edit13's 230";
}

// A change of the fill brightness starts a trial however the text changes:
// typed, set by a program, or set by assistive technology through the
// field's value or its editable text. A trial wired to typing alone (Qt's
// textEdited) would start none for a screen reader's or a script's change.
TEST_F(FormTest, AnyChangeOfTheFillBrightnessTextStartsATrial)
{
    Open(1);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form->Edit6);
    ASSERT_TRUE(accessible && accessible->editableTextInterface());
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    const struct {
        const char* how;
        std::function<void(TEdit&)> change;
        const char* text;
    } changes[] = {
        {"typed", [](TEdit& edit) { QTest::keyClicks(&edit, "1"); }, "2551"},
        {"set by the program (setText)", [](TEdit& edit) { edit.setText("128"); }, "128"},
        {"set as its accessible value", [&](TEdit&) { accessible->setText(QAccessible::Value, "64"); }, "64"},
        {"replaced through its accessible text", [&](TEdit&) { editable->replaceText(0, 2, "32"); }, "32"},
        {"inserted through its accessible text", [&](TEdit&) { editable->insertText(2, "0"); }, "320"},
        {"deleted through its accessible text", [&](TEdit&) { editable->deleteText(0, 1); }, "20"},
    };
    for (const auto& [how, change, text] : changes) {
        form->Edit13->setText("250");
        form->SpinEdit1->SetValue(1);
        trials = 0;
        change(*form->Edit6);
        ASSERT_EQ(form->Edit6->text(), text) << "the fill brightness " << how;
        EXPECT_EQ(trials, 1) << "the fill brightness " << how << " started " << trials
                             << " trials, not 1: any change of its text, not only typing, starts a trial";
        EXPECT_EQ(form->SpinEdit1->text(), "250") << "the fill brightness " << how << " left the comparison unset";
    }
    EXPECT_TRUE(reports.empty());
}
