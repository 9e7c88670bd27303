#pragma once

// What a design file reader needs around it when nobody watches: a UI host
// that answers every box with its default button and declines every dialog,
// a main frame and default preferences.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/text/CString.h"

class CDravikDoc;

// Raised in place of ending the process when a message ends the program
// (a Fatal, or too many errors), so that the run goes on with the next input.
struct FuzzProgramEnd {
    int status = 0;
};

// The title of the last message box shown ("<severity> #<id> on page: ...").
const char* LastMessageTitle();

class FuzzEnvironment {
public:
    FuzzEnvironment();
    ~FuzzEnvironment();
    // A document set to its defaults.
    std::unique_ptr<CDravikDoc> NewDocument();
    // A file of the environment's folder (the main frame's user folder),
    // written with `bytes`; its full path.
    CString WriteFile(const std::string& name, std::span<const uint8_t> bytes) const;
    CString PathOf(const std::string& name) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
