#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Headless unless told otherwise, so that the tests run, and can be
    // listed at build time, without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
