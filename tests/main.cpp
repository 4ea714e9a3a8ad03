// Test entry point: a headless application first, so images, fonts and windows work.
#include "platform/testing/TestApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::testing::ensureApplication();
    return RUN_ALL_TESTS();
}
