#include "button.h"
#include "edit.h"
#include "form1.h"
#include "spin_edit.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Dismisses each error box with a click on its OK once the window manager
// has made it the active window, as a user would; counts the boxes and
// those that never became active.
class BoxCloser {
public:
    BoxCloser()
    {
        timer_.callOnTimeout([this] { Poll(); });
        timer_.start(20);
    }

    int boxes = 0;
    int inactive = 0;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Up to 5 s: a loaded machine can be slow to hand the box the focus.
        if (!box->isActiveWindow() && ++waited_ < 250)
            return;
        inactive += !box->isActiveWindow();
        waited_ = 0;
        ++boxes;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    QTimer timer_;
    int waited_ = 0;
};

} // namespace

// After an error box closes, the window is active again and the keyboard
// focus is back where it was, under a real window manager.
TEST(ErrorBoxFocusTest, FocusReturnsToWhereItWas)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    enum class Action { EraseEdit6, SpaceOnButton1, UpInSpinEdit1 };
    struct Case {
        const char* badField;
        Action action;
        int draw;
        int boxes;
        const char* focus;
    };
    const Case cases[] = {
        {"Edit6", Action::EraseEdit6, 0, 1, "Edit6"},
        // The comparison at the new start length fails too: two boxes in turn.
        {"Edit6", Action::EraseEdit6, 1, 2, "Edit6"},
        {"Edit12", Action::SpaceOnButton1, 0, 1, "Button1"},
        {"Edit9", Action::UpInSpinEdit1, 0, 1, "SpinEdit1"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.focus << " " << row.boxes);
        int draw = 0;
        TForm1 form({.Draw = [&draw] { return draw; }});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* bad = form.findChild<TEdit*>(QString::fromLatin1(row.badField));
        auto* focus = form.findChild<QWidget*>(QString::fromLatin1(row.focus));
        if (row.action != Action::EraseEdit6) {
            const QSignalBlocker quiet(bad);
            bad->setText(QStringLiteral("x"));
        }
        focus->setFocus(Qt::TabFocusReason);
        draw = row.draw;

        const BoxCloser closer;
        const Qt::Key key = row.action == Action::EraseEdit6      ? Qt::Key_Backspace
                            : row.action == Action::SpaceOnButton1 ? Qt::Key_Space
                                                                   : Qt::Key_Up;
        QTest::keyClick(static_cast<QWidget*>(nullptr), key);

        EXPECT_EQ(closer.boxes, row.boxes);
        EXPECT_EQ(closer.inactive, 0);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(QGuiApplication::focusWindow(), form.windowHandle());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), row.focus);
    }
}
