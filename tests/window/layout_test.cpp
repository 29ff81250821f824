/*
 * Compares the open window with tables of expected values, finding controls by object name so that
 * a failure names the one concerned. The bounds in the first test hold for a text height of 19
 * pixels; the scaling test opens the window with other fonts and expects the same layout in
 * proportion. The focus test walks the window by key presses alone. The program title is tested
 * apart, as a plain function without a window.
 */
#include "form_fixture.h"

#include "fonts.h"
#include "program_title.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// Reads the caption through Qt's property system, so one helper serves fields, buttons, labels and
// group boxes, whose caption is called title. A control without the property reads as an empty
// string.
QString TextOf(const QWidget* control)
{
    return control->property(control->inherits("QGroupBox") ? "title" : "text").toString();
}

QWidget* Control(const TForm1& form, const char* name)
{
    auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

} // namespace

TEST_F(FormTest, WindowShowsItsLayoutWithItsDefaults)
{
    Open();
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "特殊実験・ミュラー・リヤー錯視の測定（調整法）");
    EXPECT_EQ(form->size(), QSize(1008, 698));
    EXPECT_EQ(form->font().pixelSize(), 19);
    // QFontInfo tells which font is really in use, so this fails when the system has put another
    // in place of the requested family.
    EXPECT_EQ(QFontInfo(form->font()).family(), "IPAPGothic");

    struct Placed {
        const char* name;
        QRect bounds;
        const char* text;
    };
    const Placed controls[] = {
        {"Image1", {88, 8, 400, 400}, ""},
        {"Image2", {512, 8, 400, 400}, ""},
        {"Edit9", {280, 420, 57, 27}, "0"},
        {"Edit12", {4, 468, 57, 27}, "150"},
        {"Edit1", {280, 572, 57, 27}, "150"},
        {"Edit6", {280, 664, 57, 27}, "255"},
        {"Edit4", {660, 540, 57, 27}, "50"},
        {"Edit13", {732, 540, 57, 27}, "250"},
        {"Edit3", {680, 644, 249, 27}, "c:\\stimulus.bmp"},
        {"SpinEdit2", {736, 420, 73, 29}, "1"},
        {"RadioGroup1", {468, 572, 161, 125}, "テスト図形の種類"},
        {"RadioGroup2", {400, 448, 153, 89}, "矢羽"},
        {"Button1", {880, 432, 121, 85}, "次の試行"},
        {"Button3", {680, 584, 157, 37}, "テスト刺激を保存"},
        {"BitBtn1", {888, 568, 109, 53}, "閉じる(&C)"},
    };
    for (const Placed& expected : controls) {
        SCOPED_TRACE(expected.name);
        const QWidget* control = Control(*form, expected.name);
        EXPECT_EQ(control->geometry(), expected.bounds);
        EXPECT_EQ(TextOf(control), QString::fromUtf8(expected.text));
        EXPECT_TRUE(control->isVisible());
    }
    // The raster has a size of its own, apart from the bounds of the control that shows it, hence
    // a separate check.
    EXPECT_EQ(form->Image1->Picture().Width(), 400);
    EXPECT_EQ(form->Image2->Picture().Height(), 400);

    // Labels stand at their place, as large as their text.
    struct Label {
        const char* name;
        QPoint place;
        const char* text;
    };
    const Label labels[] = {
        {"Label26", {0, 20}, "テスト刺激"},
        {"Label22", {0, 444}, "2つ上下の場合のgap"},
        {"Label9", {12, 668}, "被誘導領域（主線）の中の明るさ"},
        {"Label7", {564, 500}, "矢印↑↓キーで調整"},
        {"Label30", {716, 544}, "と"},
        {"Label32", {680, 676}, "データの保存機能はありません"},
    };
    for (const Label& expected : labels) {
        SCOPED_TRACE(expected.name);
        const QWidget* label = Control(*form, expected.name);
        EXPECT_EQ(label->pos(), expected.place);
        EXPECT_EQ(TextOf(label), QString::fromUtf8(expected.text));
        EXPECT_EQ(label->size(), label->sizeHint());
    }

    struct Font {
        const char* name;
        int height;
        // The role that colours the text depends on the kind of control: Text for fields,
        // ButtonText for buttons, WindowText for labels. A new row needs the matching one.
        QPalette::ColorRole role;
        QColor colour;
    };
    // Edit6 is compared with the form's own palette: it stands for the fields that have no colour
    // of their own, unlike the blue Edit1 and Edit13.
    const Font fonts[] = {
        {"SpinEdit1", 27, QPalette::Text, Qt::red},
        {"Button1", 27, QPalette::ButtonText, Qt::black},
        {"Label7", 24, QPalette::WindowText, Qt::red},
        {"Label32", 19, QPalette::WindowText, QColor(0, 128, 128)},
        {"Edit1", 19, QPalette::Text, Qt::blue},
        {"Edit13", 19, QPalette::Text, Qt::blue},
        {"Edit6", 19, QPalette::Text, form->palette().color(QPalette::Text)},
    };
    for (const Font& expected : fonts) {
        SCOPED_TRACE(expected.name);
        const QWidget* control = Control(*form, expected.name);
        EXPECT_EQ(control->font().pixelSize(), expected.height);
        EXPECT_EQ(control->palette().color(expected.role), expected.colour);
    }

    EXPECT_TRUE(form->Button2->isHidden());
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
    EXPECT_NE(form->findChild<QObject*>("SaveDialog1"), nullptr);
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_FALSE(form->BitBtn1->icon().isNull());
}

TEST_F(FormTest, TabAndShiftTabFollowTheFocusOrderAndWrap)
{
    Open();
    // A radio group is a single stop here, whichever of its items holds the focus.
    const QStringList order = {"BitBtn1",     "Button1",   "Edit1",     "Edit2",   "Edit5",  "Edit6",
                               "Edit7",       "Edit8",     "Edit9",     "Edit10",  "Edit11", "RadioGroup1",
                               "Edit12",      "SpinEdit1", "SpinEdit2", "Button3", "Edit3",  "Edit4",
                               "Edit13",      "RadioGroup2"};
    form->BitBtn1->setFocus(Qt::TabFocusReason);
    QStringList forward;
    // One pass more than there are stops, to see the wrap: the name is noted before each press, so
    // 20 stops give 21 names, the first and the last both BitBtn1.
    for (qsizetype i = 0; i <= order.size(); ++i) {
        forward << FocusName();
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(forward, order + QStringList{"BitBtn1"});

    // The last Tab above moved the focus on past BitBtn1, so the way back needs its start set
    // again.
    form->BitBtn1->setFocus(Qt::TabFocusReason);
    QStringList backward;
    for (qsizetype i = 0; i <= order.size(); ++i) {
        backward << FocusName();
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QStringList reversed(order.rbegin(), order.rend());
    EXPECT_EQ(backward, QStringList{"BitBtn1"} + reversed);
}

TEST_F(FormTest, LayoutScalesWithTheMeasuredTextHeight)
{
    struct Case {
        int pixelSize;
        QSize client;
        QRect image1;
        QRect edit9;
    };
    // Each measure is the one at height 19 times pixelSize / 19, rounded to the nearest integer.
    // At 23 the width 1008 becomes 1220.2, so 1220, and the left edge 88 becomes 106.5, so 107.
    // Position and size are rounded separately.
    const Case cases[] = {
        {19, {1008, 698}, {88, 8, 400, 400}, {280, 420, 57, 27}},
        {38, {2016, 1396}, {176, 16, 800, 800}, {560, 840, 114, 54}},
        {23, {1220, 845}, {107, 10, 484, 484}, {339, 508, 69, 33}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.pixelSize);
        const QFont font = FontOfHeight(WindowFont(), expected.pixelSize);
        // The expected numbers hold only if the font really measures this height, so the test
        // stops here when it does not.
        ASSERT_EQ(TextHeight(font), expected.pixelSize);
        Open(0, font);
        EXPECT_EQ(form->size(), expected.client);
        EXPECT_EQ(form->Image1->geometry(), expected.image1);
        EXPECT_EQ(form->Edit9->geometry(), expected.edit9);
        const StimulusImage& comparison = form->Image2->Picture();
        EXPECT_EQ(QSize(comparison.Width(), comparison.Height()), expected.image1.size());
        // The figures stay placed about the fixed centre (200, 200).
        EXPECT_EQ(comparison.Pixel(174, 199), (TRgb{0, 0, 0}));
        // The two pixels lie 50 apart, which is the comparison length after Open(0). Since both
        // are the same in every row, a figure that grew with the window or moved to the middle of
        // the larger image would fail.
        EXPECT_EQ(comparison.Pixel(224, 199), (TRgb{255, 255, 255}));
    }
}

TEST(ProgramTitle, IsTheFileNameBeforeItsFirstDotLowerCaseAfterItsFirstCharacter)
{
    // The first character is kept as it is, not capitalised: "mIXED" gives "mixed", while
    // "EXPERIMENT.EXE" keeps its E. "a.b.c" is cut at the first dot, not the last, and "ÄRGER.exe"
    // shows that the rule goes beyond ASCII.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/EXPERIMENT.EXE", "Experiment"},
        {"/usr/bin/mueller-lyer", "mueller-lyer"},
        {"/x/a.b.c", "a"},
        {"/x/ÄRGER.exe", "Ärger"},
        {"/x/mIXED", "mixed"},
    };
    for (const auto& [file, title] : cases)
        EXPECT_EQ(ProgramTitle(QString::fromUtf8(file)), QString::fromUtf8(title)) << file;
}
