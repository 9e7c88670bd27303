#pragma once

// How the running program ends after a fatal message (or too many errors):
// the modified documents are first written to recovery copies beside their
// files, after asking when a person is there, and the log names each copy.
// Only then does `end` end the process.

#include <functional>
#include <ostream>

#include "model/ProgramEnd.h"

enum class FatalEndStyle {
    Ask,         // a person decides in a box whether the copies are written
    Unattended,  // the copies are written without a question
};

ProgramEndHandler MakeFatalEndHandler(FatalEndStyle style, std::ostream& log, std::function<void(int)> end);
