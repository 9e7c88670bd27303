#pragma once

// A headless UI session per test: the host to script and inspect, and the
// session that makes it current.

#include <gtest/gtest.h>

#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace platform {

class UiTest : public ::testing::Test {
protected:
    HeadlessUiHost host;
    UiSession session{host};
};

}  // namespace platform
