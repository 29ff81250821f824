#include "form_fixture.h"

// The window's own draw of the start length, which every other window test
// replaces with its own: over many trials each start length comes about as
// often as the other. Of 1000 fair draws each side gets 400 to 600 but once
// in billions of runs (more than six standard deviations); a draw that
// always takes one field, or favours one two to one, falls outside.
TEST_F(FormTest, TrialsTakeEitherStartLengthAboutHalfTheTime)
{
    OpenWith({.Report = [this](QWidget*, const QString& title, const QString& text, const QString& field) {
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
