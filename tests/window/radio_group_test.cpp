/*
 * Drives the window's radio groups with real key and mouse events and checks the selected item,
 * the number of trials started and where the focus lands. A trial moves the focus away from the
 * group, so each test works from the state that the fixture's opening leaves.
 */
#include "form_fixture.h"

#include <QRadioButton>
#include <QTest>

#include <vector>

TEST_F(FormTest, RadioArrowKeysMoveTheSelectionWithWrapAroundOneTrialEach)
{
    struct Case {
        const char* group;
        std::vector<Qt::Key> keys;
        int selected;
    };
    // RadioGroup1 has four items and RadioGroup2 three, both starting at item 0: two Up presses in
    // RadioGroup2 go 0, 2, 1.
    const Case cases[] = {
        {"RadioGroup1", {Qt::Key_Down}, 1},
        {"RadioGroup1", {Qt::Key_Right}, 1},
        {"RadioGroup1", {Qt::Key_Up}, 3},
        {"RadioGroup1", {Qt::Key_Left}, 3},
        {"RadioGroup1", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 0},
        {"RadioGroup2", {Qt::Key_Up, Qt::Key_Up}, 1},
        {"RadioGroup2", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.group << " " << row.keys.size() << " keys");
        Open(0);
        auto* group = form->findChild<TRadioGroup*>(QString::fromLatin1(row.group));
        // Opening the window runs a trial of its own, so the count restarts here.
        trials = 0;
        for (const Qt::Key key : row.keys) {
            // The trial before took the focus to SpinEdit1, so the next arrow key needs it back on
            // the selected item.
            group->Items().at(group->ItemIndex())->setFocus(Qt::TabFocusReason);
            Press(key);
            // Each selection is a trial, which hands the keys to the comparison.
            EXPECT_EQ(FocusName(), "SpinEdit1");
        }
        EXPECT_EQ(group->ItemIndex(), row.selected);
        EXPECT_EQ(trials, int(row.keys.size()));
        TWindowFields fields;
        (group == form->RadioGroup1 ? fields.FigureKind() : fields.FinPlacement()) = row.selected;
        EXPECT_TRUE(ImageIs(form->Image1->Picture(), TestFigureOf(fields)));
    }
}

TEST_F(FormTest, ClickingARadioItemStartsATrialOnlyWhenTheSelectionMoves)
{
    Open(0);
    // Pairs of item clicked and trials so far; the repeated click on item 2 adds none.
    const std::pair<int, int> clicks[] = {{0, 0}, {2, 1}, {2, 1}, {1, 2}};
    for (const auto& [item, trialsSoFar] : clicks) {
        SCOPED_TRACE(item);
        QTest::mouseClick(form->RadioGroup1->Items().at(item), Qt::LeftButton);
        EXPECT_EQ(form->RadioGroup1->ItemIndex(), item);
        EXPECT_EQ(trials - 1, trialsSoFar);
    }
}

TEST_F(FormTest, TabEntersARadioGroupAtItsSelectedItem)
{
    Open(0);
    QTest::mouseClick(form->RadioGroup1->Items().at(2), Qt::LeftButton);
    form->Edit11->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Items().at(2));
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "Edit12");
}
