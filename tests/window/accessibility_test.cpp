// What assistive technology reads of the window through Qt's accessibility
// interfaces, as a screen reader would: names, roles, values, relations.
// The events that announce changes need an active bridge to assistive
// technology; desktop/accessibility_events_test.cpp checks them.
#include "form_fixture.h"

#include "error_box.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QTimer>

#include <cstdint>
#include <limits>

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(accessible, nullptr) << object->objectName().toStdString();
    return accessible;
}

// What assistive technology is told a widget is called.
QString AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(not accessible)");
}

QString AccessibleDescription(QObject* object)
{
    return Accessible(object)->text(QAccessible::Description);
}

// The object names of the labels that label a control, in their order.
QStringList LabelledBy(QObject* control)
{
    QStringList labels;
    for (const auto& [label, relation] : Accessible(control)->relations(QAccessible::Label))
        labels << label->object()->objectName();
    return labels;
}

QVariant CurrentValue(QObject* spinEdit)
{
    return Accessible(spinEdit)->valueInterface()->currentValue();
}

} // namespace

// Every field is named by its caption and its unit, as the page names it;
// one caption naming two fields numbers them. The arrow buttons are named
// by what they do.
TEST_F(FormTest, AssistiveTechnologyHearsEachFieldByItsCaptionAndUnit)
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
        {form->Edit4, "比較刺激の横の長の初期値 1 pixels"},
        {form->Edit13, "比較刺激の横の長の初期値 2 pixels"},
        {form->SpinEdit1, "比較刺激の横の長さ pixels"},
        {form->SpinEdit2, "比較刺激の縦の長さ pixels"},
        {form->SpinEdit1->findChild<TSpinButton*>("UpButton"), "1 増やす"},
        {form->SpinEdit2->findChild<TSpinButton*>("DownButton"), "1 減らす"},
    };
    for (const Named& expected : fields)
        EXPECT_EQ(AccessibleName(expected.control), QString::fromUtf8(expected.name)) << expected.name;

    // No two fields sound alike, and each is labelled by the caption that
    // begins its name.
    QSet<QString> names;
    QList<QLineEdit*> all = form->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(all.size(), 15);
    for (QLineEdit* field : all) {
        const QString name = AccessibleName(field);
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        const QStringList labels = LabelledBy(field);
        ASSERT_FALSE(labels.isEmpty()) << field->objectName().toStdString();
        EXPECT_TRUE(name.startsWith(form->findChild<QLabel*>(labels.front())->text())) << name.toStdString();
    }
}

TEST_F(FormTest, EachFieldIsLabelledByItsCaptionsAndUnitAndNoCaptionIsTakenAway)
{
    Open();
    struct Labelled {
        QObject* control;
        QStringList labels;
    };
    const Labelled controls[] = {
        {form->Edit1, {"Label1", "Label4"}},
        {form->Edit3, {"Label28"}},
        {form->Edit4, {"Label29", "Label31"}},
        {form->Edit13, {"Label29", "Label30", "Label31"}},
        {form->SpinEdit1, {"Label5", "Label25"}},
        {form->Image1, {"Label26"}},
        {form->Image2, {"Label27"}},
    };
    for (const Labelled& expected : controls)
        EXPECT_EQ(LabelledBy(expected.control), expected.labels) << expected.control->objectName().toStdString();
    // Qt's own link from a caption to its field, kept by the first field.
    EXPECT_EQ(form->Label29->buddy(), form->Edit4);
    EXPECT_EQ(form->Label30->buddy(), form->Edit13);
    EXPECT_EQ(form->Label1->buddy(), form->Edit1);
}

// A spin edit is a spin button: its value is its text's integer, over the
// whole 32-bit range; its actions step as the arrows do, and a screen reader
// can set its value; its text is still read and edited as text.
TEST_F(FormTest, SpinEditsAreSpinButtonsWhoseValueIsTheirText)
{
    Open(0);
    for (TSpinEdit* spinEdit : {form->SpinEdit1, form->SpinEdit2}) {
        QAccessibleInterface* accessible = Accessible(spinEdit);
        EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
        ASSERT_NE(accessible->valueInterface(), nullptr);
        EXPECT_EQ(accessible->valueInterface()->minimumValue(), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(accessible->valueInterface()->maximumValue(), std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(accessible->valueInterface()->minimumStepSize(), 1);
        EXPECT_EQ(accessible->text(QAccessible::Value), spinEdit->text());
        ASSERT_NE(accessible->textInterface(), nullptr);
        EXPECT_EQ(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
                  spinEdit->text());
        EXPECT_NE(accessible->editableTextInterface(), nullptr);
        EXPECT_TRUE(accessible->state().editable);
        EXPECT_TRUE(accessible->state().focusable);
    }
    EXPECT_EQ(CurrentValue(form->SpinEdit1), 50);
    EXPECT_EQ(CurrentValue(form->SpinEdit2), 1);
    EXPECT_EQ(AccessibleDescription(form->SpinEdit1), "矢印↑↓キーで調整");
    EXPECT_EQ(AccessibleDescription(form->SpinEdit2), "");

    Press(Qt::Key_Up);
    EXPECT_EQ(CurrentValue(form->SpinEdit1), 51);
    EXPECT_EQ(form->SpinEdit1->text(), "51");

    QAccessibleActionInterface* actions = Accessible(form->SpinEdit1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::decreaseAction()), QStringList{"Down"});
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(form->SpinEdit1->text(), "49");
    EXPECT_TRUE(AccessibleDescription(form->Image2).contains("比較刺激の横の長さ 49 pixels"))
        << "each step redraws the comparison";

    // Stepping wraps around, as the arrows do.
    form->SpinEdit2->SetValue(std::numeric_limits<std::int32_t>::max());
    Accessible(form->SpinEdit2)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(form->SpinEdit2->text(), "-2147483648");

    // A value set from outside goes through the field's change, as typing.
    QAccessibleValueInterface* value = Accessible(form->SpinEdit1)->valueInterface();
    value->setCurrentValue(250);
    EXPECT_EQ(form->SpinEdit1->text(), "250");
    EXPECT_TRUE(AccessibleDescription(form->Image2).contains("比較刺激の横の長さ 250 pixels"));
    for (const QVariant& refused : {QVariant(4294967296LL), QVariant(QStringLiteral("abc"))}) {
        value->setCurrentValue(refused);
        EXPECT_EQ(form->SpinEdit1->text(), "250") << refused.toString().toStdString();
    }

    // A pasted text that is not an integer reads as 0, as the drawing reads it.
    form->SpinEdit1->setText("abc");
    EXPECT_EQ(CurrentValue(form->SpinEdit1), 0);
    EXPECT_EQ(Accessible(form->SpinEdit1)->text(QAccessible::Value), "abc");
    EXPECT_TRUE(reports.empty());
}

// A text field reads and edits as Qt's own line edit does.
TEST_F(FormTest, TextFieldsReadAsEditableText)
{
    Open();
    form->Edit10->setFocus();
    QAccessibleInterface* accessible = Accessible(form->Edit10);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Value), "50");
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 2)) << "entered by the program: all selected";
    text->setCursorPosition(1);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->cursorPosition(), 1);
    EXPECT_EQ(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), "0");
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    EXPECT_TRUE(form->Edit10->rect().translated(form->Edit10->mapToGlobal(QPoint(0, 0))).contains(first));
    EXPECT_EQ(second.left(), first.right() + 1);
    EXPECT_EQ(text->offsetAtPoint(second.topLeft() + QPoint(1, second.height() / 2)), 1);

    accessible->editableTextInterface()->replaceText(0, 2, "70");
    EXPECT_EQ(form->Edit10->text(), "70");
    form->Button1->click();
    EXPECT_TRUE(AccessibleDescription(form->Image1).contains("矢羽の長さ 70 pixels"));
}

// Each image is an image named by its heading; its description says what
// it shows, after each drawing, and that a drawing failed.
TEST_F(FormTest, ImagesAreImagesDescribedByWhatTheyShow)
{
    Open();
    for (TImage* image : {form->Image1, form->Image2})
        EXPECT_EQ(Accessible(image)->role(), QAccessible::Graphic);
    EXPECT_EQ(AccessibleName(form->Image1), "テスト刺激");
    EXPECT_EQ(AccessibleName(form->Image2), "比較刺激");
    EXPECT_EQ(AccessibleDescription(form->Image1),
              "テスト刺激: テスト図形の種類 内向図形のみ、矢羽 上下あり、"
              "被誘導領域（主線）の長さ（横） 150 pixels、矢羽の長さ 50 pixels、矢羽の角度 30 度");
    EXPECT_EQ(AccessibleDescription(form->Image2), "比較刺激: 比較刺激の横の長さ 50 pixels、比較刺激の縦の長さ 1 pixels");
    Press(Qt::Key_Up);
    EXPECT_EQ(AccessibleDescription(form->Image2), "比較刺激: 比較刺激の横の長さ 51 pixels、比較刺激の縦の長さ 1 pixels");
    form->Edit11->setFocus();
    Type("x");
    form->Button1->click();
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(AccessibleDescription(form->Image1).endsWith("矢羽の角度 x 度（描けません）"))
        << AccessibleDescription(form->Image1).toStdString();
    EXPECT_EQ(AccessibleName(form->Image1), "テスト刺激");
}

// The error box says which field failed to assistive technology, in its
// description, while its message stays the window's own.
TEST_F(FormTest, TheErrorBoxNamesTheFieldWhoseTextFailed)
{
    struct Case {
        const char* field;
        int draw;
        const char* name;
    };
    const Case cases[] = {
        {"Edit11", 0, "矢羽の角度 度"},
        {"Edit6", 0, "被誘導領域（主線）の中の明るさ （0黒～255白）"},
        {"Edit4", 0, "比較刺激の横の長の初期値 1 pixels"},
        {"Edit13", 1, "比較刺激の横の長の初期値 2 pixels"},
    };
    for (const Case& failing : cases) {
        Open(failing.draw);
        reports.clear();
        form->findChild<TEdit*>(failing.field)->setText("abc");
        form->Button1->click();
        ASSERT_FALSE(reports.empty()) << failing.field;
        EXPECT_EQ(reports.back().text, "'abc' は整数ではありません.");
        EXPECT_EQ(reports.back().field, QString::fromUtf8(failing.name));
    }

    // A failure that is no field's names none.
    Open();
    reports.clear();
    form->Edit3->setText("/nonexistent-folder/stimulus.bmp");
    form->Button3->click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.back().field, "");
}

TEST(ErrorBox, IsAnAlertDescribedByTheFailingField)
{
    QWidget owner;
    owner.show();
    QString role, text, description;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        role = QString::number(accessible->role());
        description = accessible->text(QAccessible::Description);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(&owner, "Window_tests", "'abc' は整数ではありません.", "矢羽の角度 度");
    EXPECT_EQ(role, QString::number(QAccessible::AlertMessage));
    EXPECT_EQ(text, "'abc' は整数ではありません.");
    EXPECT_EQ(description, "矢羽の角度 度");
}
