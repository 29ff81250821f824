/*
 * Runs the tests here, unless RunOnTestDesktop has already run them in a child process.
 */
#include "test_desktop.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (const int status = RunOnTestDesktop(); status >= 0)
        return status;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
