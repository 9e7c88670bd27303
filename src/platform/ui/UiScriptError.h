#pragma once

// Raised by the headless host when the program shows UI the test did not
// script, or a script asks for something a user could not do.

#include <stdexcept>
#include <string>

namespace platform {

struct UiScriptError : std::runtime_error {
    explicit UiScriptError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace platform
