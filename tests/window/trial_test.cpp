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
    // Laid out by hand: each row on two lines, what is done, then what it leaves.
    // clang-format off
    const Case cases[] = {
        {.field = "Edit4", .text = "4x", .action = Action::Button1Space, .draw = 0, .reports = 1,
         .image1 = Image::Unchanged, .image2 = Image::Unchanged, .length = "50", .focus = "Button1"},
        {.field = "Edit13", .text = "abc", .action = Action::Button1Space, .draw = 1, .reports = 1,
         .image1 = Image::Unchanged, .image2 = Image::Unchanged, .length = "50", .focus = "Button1"},
        {.field = "Edit13", .text = "abc", .action = Action::Button1Space, .draw = 0, .reports = 0,
         .image1 = Image::Unchanged, .image2 = Image::Unchanged, .length = "50", .focus = "SpinEdit1"},
        {.field = "Edit1", .text = "1.5", .action = Action::Button1Space, .draw = 1, .reports = 1,
         .image1 = Image::White, .image2 = Image::AtNewLength, .length = "250", .focus = "Button1"},
        {.field = "Edit12", .text = "gap", .action = Action::Button1Space, .draw = 0, .reports = 1,
         .image1 = Image::White, .image2 = Image::Unchanged, .length = "50", .focus = "Button1"},
        {.field = "Edit10", .text = "", .action = Action::Button1Space, .draw = 1, .reports = 2,
         .image1 = Image::White, .image2 = Image::White, .length = "250", .focus = "Button1"},
        {.field = "Edit5", .text = "150 ", .action = Action::Button1Space, .draw = 0, .reports = 1,
         .image1 = Image::White, .image2 = Image::Unchanged, .length = "50", .focus = "Button1"},
        {.field = "Edit6", .text = "", .action = Action::EraseEdit6, .draw = 1, .reports = 2,
         .image1 = Image::White, .image2 = Image::White, .length = "250", .focus = "Edit6"},
        {.field = "Edit6", .text = "", .action = Action::EraseEdit6, .draw = 0, .reports = 1,
         .image1 = Image::White, .image2 = Image::Unchanged, .length = "50", .focus = "Edit6"},
        {.field = "Edit9", .text = "x", .action = Action::UpInSpinEdit1, .draw = 0, .reports = 1,
         .image1 = Image::Unchanged, .image2 = Image::White, .length = "51", .focus = "SpinEdit1"},
    };
    // clang-format on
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
    fields.FillBrightness() = "1";
    EXPECT_TRUE(ImageIs(form->Image1->Picture(), TestFigureOf(fields)));
    EXPECT_TRUE(ImageIs(form->Image2->Picture(), ComparisonAt(28, fields)));
    EXPECT_TRUE(reports.empty());
}
