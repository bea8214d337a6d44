#pragma once
// Test base for tests that run the app: quiet logs and preferences in memory
// during the test, the app put back as a fresh process has it afterwards.
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"

namespace testsupport {

class QuietAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Prefs::resetInMemory();
    }
    void TearDown() override {
        platform::App::instance().reset();
        platform::Log::setQuiet(false);
    }
};

}  // namespace testsupport
