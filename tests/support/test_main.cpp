// Test entry point: mutes the log echo (the capture still records) and runs every test.
#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::log::set_echo(false);
    return RUN_ALL_TESTS();
}
