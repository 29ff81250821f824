/*
 * Opens the window anew for each table row, gives one control the focus, sends a single key and
 * checks whether the window is still visible. For edit fields the row also holds the text that
 * must remain, which shows whether the key was typed or swallowed.
 */
#include "form_fixture.h"

#include <QRadioButton>
#include <QTest>

// Alt+C closes the window from anywhere; the plain C only on a push button or
// a radio item; Escape never. None of these keys starts a trial.
TEST_F(FormTest, CloseKeysActWhereTheyShould)
{
    struct Case {
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
        const char* text;
    };
    const Case cases[] = {
        {"Edit1", Qt::Key_C, Qt::AltModifier, true, "150"},
        {"SpinEdit1", Qt::Key_C, Qt::AltModifier, true, "50"},
        {"Button1", Qt::Key_C, Qt::AltModifier, true, nullptr},
        {"Button1", Qt::Key_C, Qt::NoModifier, true, nullptr},
        {"Button3", Qt::Key_C, Qt::ShiftModifier, true, nullptr},
        {"RadioGroup2", Qt::Key_C, Qt::NoModifier, true, nullptr},
        {"BitBtn1", Qt::Key_Return, Qt::NoModifier, true, nullptr},
        {"Edit1", Qt::Key_C, Qt::NoModifier, false, "c"},
        {"SpinEdit1", Qt::Key_C, Qt::NoModifier, false, "50"},
        {"Button1", Qt::Key_C, Qt::ControlModifier, false, nullptr},
        {"Button1", Qt::Key_Escape, Qt::NoModifier, false, nullptr},
        {"SpinEdit1", Qt::Key_Escape, Qt::NoModifier, false, "50"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.focus << " " << row.key << " " << row.modifiers);
        Open(0);
        // Reset after Open, so that only a trial started by the key itself counts.
        trials = 0;
        QWidget* focus = form->findChild<QWidget*>(QString::fromLatin1(row.focus));
        // A radio group stands for its chosen item, which is what gets the focus.
        if (auto* group = qobject_cast<TRadioGroup*>(focus))
            focus = group->Items().at(group->ItemIndex());
        // The Tab reason makes a line edit select its whole text, so a typed c turns "150" into
        // "c" rather than being added to it.
        focus->setFocus(Qt::TabFocusReason);
        Press(row.key, row.modifiers);
        EXPECT_EQ(form->isVisible(), !row.closes);
        EXPECT_EQ(trials, 0);
        if (row.text) {
            EXPECT_EQ(qobject_cast<TEdit*>(focus)->text(), row.text);
        }
    }
}
