#include <QApplication>

#include <gtest/gtest.h>

// Run by on_virtual_desktop: on a real X display, under a window manager.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
