// The announcements a screen reader hears from the window: Qt sends them
// only while its bridge to assistive technology is on, so this runs on an X
// display with the accessibility bus (on_accessibility_bus). The events are
// caught before the bridge sends them on.
#include "button.h"
#include "edit.h"
#include "form1.h"
#include "image.h"
#include "spin_button.h"
#include "spin_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What the bridge would have sent on: each event's kind, object and, for a
// value change, value.
struct Announcement {
    QAccessible::Event type;
    QObject* object;
    QVariant value;
};

// Qt hands the events to a plain function.
std::vector<Announcement>& Announcements()
{
    static std::vector<Announcement> announcements;
    return announcements;
}

void Record(QAccessibleEvent* event)
{
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    Announcements().push_back({event->type(), event->object(), value});
}

class AccessibilityEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        // The bridge comes on once it has found the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "Qt's bridge to assistive technology is off: no accessibility bus?";
        QAccessible::installUpdateHandler(Record);
        form = std::make_unique<TForm1>(TForm1Seams{
            .Draw = [] { return 0; },
            .Report = [](QWidget*, const QString&, const QString& text, const QString&) {
                ADD_FAILURE() << text.toStdString();
            },
        });
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Announcements().clear();
    }

    void TearDown() override
    {
        form.reset();
        QAccessible::installUpdateHandler(nullptr);
        Announcements().clear();
    }

    // Whether an event of `type` about `object` came since the last look;
    // for a value change, with `value`.
    static bool Announced(QAccessible::Event type, QObject* object, const QVariant& value = {})
    {
        return std::any_of(Announcements().begin(), Announcements().end(), [&](const Announcement& event) {
            return event.type == type && event.object == object && (!value.isValid() || event.value == value);
        });
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(AccessibilityEventsTest, TheComparisonLengthAnnouncesEachNewValue)
{
    // The arrow key.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Up);
    EXPECT_TRUE(Announced(QAccessible::ValueChanged, form->SpinEdit1, 51));
    EXPECT_TRUE(Announced(QAccessible::DescriptionChanged, form->Image2));
    Announcements().clear();

    // The arrow button.
    QTest::mouseClick(form->SpinEdit1->findChild<TSpinButton*>("DownButton"), Qt::LeftButton);
    EXPECT_TRUE(Announced(QAccessible::ValueChanged, form->SpinEdit1, 50));
    Announcements().clear();

    // A new trial that sets another start length.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Down);
    Announcements().clear();
    form->Button1->click();
    EXPECT_TRUE(Announced(QAccessible::ValueChanged, form->SpinEdit1, 50));
    Announcements().clear();

    // The height, and a text that is not an integer, which reads as 0.
    form->SpinEdit2->setText("abc");
    EXPECT_TRUE(Announced(QAccessible::ValueChanged, form->SpinEdit2, 0));
}

TEST_F(AccessibilityEventsTest, TheTestFigureAnnouncesWhatItShowsAfterADrawing)
{
    form->Edit10->setText("70");
    Announcements().clear();
    form->Button1->click();
    EXPECT_TRUE(Announced(QAccessible::DescriptionChanged, form->Image1));
    EXPECT_FALSE(Announced(QAccessible::NameChanged, form->Image1)) << "the name stays the heading";
}

} // namespace
