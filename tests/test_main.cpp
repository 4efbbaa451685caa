// Test entry point for suites without widgets: the run gets a home of its own first.
#include "tests/common/private_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const zorvik::testing::PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
