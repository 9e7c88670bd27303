#pragma once

// What a design file reader needs around it when nobody watches: a UI host
// that answers every box with its default button and declines every dialog,
// a main frame and default preferences.

#include <memory>

class CDravikDoc;

class FuzzEnvironment {
public:
    FuzzEnvironment();
    ~FuzzEnvironment();
    // A document set to its defaults.
    std::unique_ptr<CDravikDoc> NewDocument();

private:
    struct State;
    std::unique_ptr<State> state_;
};
