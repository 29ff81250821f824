#include "form_fixture.h"

#include <QTest>

// A field entered other than by a left mouse press has its whole text
// selected, so that typing replaces it; a left press leaves the caret there.
TEST_F(FormTest, FieldsSelectAllWhenEnteredOtherThanByALeftPress)
{
    enum class Entry { Tab, Backtab, LeftPress, MiddlePress };
    struct Case {
        Entry entry;
        const char* field;
        bool selected;
    };
    const Case cases[] = {
        {Entry::Tab, "Edit2", true},
        {Entry::Backtab, "Edit1", true},
        {Entry::LeftPress, "Edit6", false},
        {Entry::MiddlePress, "Edit6", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.field);
        Open(0);
        auto* field = form->findChild<TEdit*>(QString::fromLatin1(row.field));
        switch (row.entry) {
        case Entry::Tab:
            form->Edit1->setFocus(Qt::MouseFocusReason);
            Press(Qt::Key_Tab);
            break;
        case Entry::Backtab:
            form->Edit2->setFocus(Qt::MouseFocusReason);
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Entry::LeftPress:
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(8, field->height() / 2));
            break;
        case Entry::MiddlePress:
            QTest::mousePress(field, Qt::MiddleButton, Qt::NoModifier, QPoint(8, field->height() / 2));
            break;
        }
        EXPECT_EQ(FocusName(), row.field);
        EXPECT_EQ(field->selectedText(), row.selected ? field->text() : QString());
        // A button left down would be down in every later test's mouse input.
        if (row.entry == Entry::MiddlePress)
            QTest::mouseRelease(field, Qt::MiddleButton, Qt::NoModifier, QPoint(8, field->height() / 2));
    }
}
