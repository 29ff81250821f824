#include "form_fixture.h"

#include <QApplication>
#include <QTest>

TEST_F(FormTest, FirstTrialSetsTheDrawnStartLengthAndFocusesTheComparison)
{
    const std::pair<int, std::int32_t> cases[] = {{0, 50}, {1, 250}};
    for (const auto& [draw, length] : cases) {
        SCOPED_TRACE(length);
        trials = 0;
        Open(draw);
        EXPECT_EQ(trials, 1);
        EXPECT_EQ(form->SpinEdit1->text(), QString::number(length));
        EXPECT_TRUE(ImageIs(form->Image2->Picture(), ComparisonAt(length)));
        EXPECT_TRUE(ImageIs(form->Image1->Picture(), TestFigureOf({})));
        EXPECT_EQ(FocusName(), "SpinEdit1");
        EXPECT_EQ(form->SpinEdit1->selectedText(), form->SpinEdit1->text());
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(FormTest, ButtonKeysStartATrial)
{
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        Open(0);
        form->Button1->setFocus(Qt::TabFocusReason);
        nextDraw = 1;
        trials = 0;
        Press(key);
        EXPECT_EQ(trials, 1);
        EXPECT_EQ(form->SpinEdit1->text(), "250");
        EXPECT_EQ(FocusName(), "SpinEdit1");
        EXPECT_EQ(form->SpinEdit1->selectedText(), "250");
    }
}

// What a trial or a drawing leaves when a field does not convert. The window
// starts from a first trial at length 50; each row then puts a bad text into
// one field and acts.
TEST_F(FormTest, FailuresAreReportedAndLeaveTheWindowAsFarAsItGot)
{
    enum class Action { Button1Space, EraseEdit6, UpInSpinEdit1 };
    enum class Image { Unchanged, White, AtNewLength };
    struct Case {
        const char* field;
        const char* text;
        Action action;
        int draw;
        int reports;
        Image image1;
        Image image2;
        const char* length;
        const char* focus;
    };
    const Case cases[] = {
        {"Edit4", "4x", Action::Button1Space, 0, 1, Image::Unchanged, Image::Unchanged, "50", "Button1"},
        {"Edit13", "abc", Action::Button1Space, 1, 1, Image::Unchanged, Image::Unchanged, "50", "Button1"},
        {"Edit13", "abc", Action::Button1Space, 0, 0, Image::Unchanged, Image::Unchanged, "50", "SpinEdit1"},
        {"Edit1", "1.5", Action::Button1Space, 1, 1, Image::White, Image::AtNewLength, "250", "Button1"},
        {"Edit12", "gap", Action::Button1Space, 0, 1, Image::White, Image::Unchanged, "50", "Button1"},
        {"Edit10", "", Action::Button1Space, 1, 2, Image::White, Image::White, "250", "Button1"},
        {"Edit5", "150 ", Action::Button1Space, 0, 1, Image::White, Image::Unchanged, "50", "Button1"},
        {"Edit6", "", Action::EraseEdit6, 1, 2, Image::White, Image::White, "250", "Edit6"},
        {"Edit6", "", Action::EraseEdit6, 0, 1, Image::White, Image::Unchanged, "50", "Edit6"},
        {"Edit9", "x", Action::UpInSpinEdit1, 0, 1, Image::Unchanged, Image::White, "51", "SpinEdit1"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.field << " '" << row.text << "' draw " << row.draw);
        reports.clear();
        Open(0);
        const StimulusImage image1 = form->Image1->Picture();
        const StimulusImage image2 = form->Image2->Picture();
        nextDraw = row.draw;
        auto* field = form->findChild<TEdit*>(QString::fromLatin1(row.field));
        switch (row.action) {
        case Action::Button1Space:
            field->setText(QString::fromUtf8(row.text));
            form->Button1->setFocus(Qt::TabFocusReason);
            Press(Qt::Key_Space);
            break;
        case Action::EraseEdit6:
            field->setFocus(Qt::TabFocusReason);
            Press(Qt::Key_Backspace);
            break;
        case Action::UpInSpinEdit1:
            field->setText(QString::fromUtf8(row.text));
            Press(Qt::Key_Up);
            break;
        }

        ASSERT_EQ(reports.size(), std::size_t(row.reports));
        for (const Report& report : reports) {
            EXPECT_EQ(report.title, "window_tests");
            EXPECT_EQ(report.text, QStringLiteral("'%1' は整数ではありません.").arg(QString::fromUtf8(row.text)));
        }
        const auto check = [](const TImage* image, Image expected, const StimulusImage& before, std::int32_t length) {
            const StimulusImage& now = image->Picture();
            switch (expected) {
            case Image::Unchanged:
                EXPECT_TRUE(ImageIs(now, before));
                break;
            case Image::White:
                EXPECT_TRUE(ImageIs(now, WhiteImage()));
                break;
            case Image::AtNewLength:
                EXPECT_TRUE(ImageIs(now, ComparisonAt(length)));
                break;
            }
        };
        check(form->Image1, row.image1, image1, 0);
        check(form->Image2, row.image2, image2, form->SpinEdit1->Value());
        EXPECT_EQ(form->SpinEdit1->text(), row.length);
        EXPECT_EQ(FocusName(), row.focus);
    }
}

TEST_F(FormTest, KeysOneTwoEightOverEdit6SetTheFillThenTheComparisonLength)
{
    Open(0);
    form->Edit6->setFocus(Qt::TabFocusReason);
    nextDraw = 1;
    Type("128");
    EXPECT_EQ(trials, 2);
    EXPECT_EQ(form->Edit6->text(), "1");
    EXPECT_EQ(form->SpinEdit1->text(), "28");
    EXPECT_EQ(FocusName(), "SpinEdit1");
    TWindowFields fields;
    fields.Edit6 = "1";
    EXPECT_TRUE(ImageIs(form->Image1->Picture(), TestFigureOf(fields)));
    EXPECT_TRUE(ImageIs(form->Image2->Picture(), ComparisonAt(28, fields)));
    EXPECT_TRUE(reports.empty());
}
