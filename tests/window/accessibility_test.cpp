#include "form_fixture.h"

#include <QAccessible>
#include <QLabel>

namespace {

// What assistive technology is told a widget is called.
QString AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(not accessible)");
}

} // namespace

// The names are the page's: a field by its captions and its unit, the arrow
// buttons by what they do, each image by what it shows after each drawing.
TEST_F(FormTest, AssistiveTechnologyHearsTheCaptionsAndWhatTheImagesShow)
{
    Open();
    struct Named {
        QObject* control;
        const char* name;
    };
    const Named fields[] = {
        {form->Edit1, "被誘導領域（主線）の長さ（横） pixels"},
        {form->Edit11, "矢羽の角度 度"},
        {form->Edit9, "矢羽の明るさ （0黒～255白）"},
        {form->Edit3, "保存先とファイル名"},
        {form->Edit4, "比較刺激の横の長の初期値"},
        {form->Edit13, "比較刺激の横の長の初期値 と pixels"},
        {form->SpinEdit1, "比較刺激の横の長さ pixels"},
        {form->SpinEdit1->findChild<TSpinButton*>("UpButton"), "1 増やす"},
        {form->SpinEdit2->findChild<TSpinButton*>("DownButton"), "1 減らす"},
    };
    for (const Named& expected : fields)
        EXPECT_EQ(AccessibleName(expected.control), QString::fromUtf8(expected.name)) << expected.name;
    EXPECT_EQ(form->Label1->buddy(), form->Edit1);
    EXPECT_EQ(form->Label29->buddy(), form->Edit13);

    EXPECT_EQ(AccessibleName(form->Image1),
              "テスト刺激: テスト図形の種類 内向図形のみ、矢羽 上下あり、"
              "被誘導領域（主線）の長さ（横） 150 pixels、矢羽の長さ 50 pixels、矢羽の角度 30 度");
    EXPECT_EQ(AccessibleName(form->Image2), "比較刺激: 比較刺激の横の長さ 50 pixels、比較刺激の縦の長さ 1 pixels");
    Press(Qt::Key_Up);
    EXPECT_EQ(AccessibleName(form->Image2), "比較刺激: 比較刺激の横の長さ 51 pixels、比較刺激の縦の長さ 1 pixels");
    form->Edit11->setFocus();
    Type("x");
    form->Button1->click();
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(AccessibleName(form->Image1).endsWith("矢羽の角度 x 度（描けません）"))
        << AccessibleName(form->Image1).toStdString();
}
