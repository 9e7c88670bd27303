/*
 * Rebuilds the text on each what() call; since what() is noexcept, a failure while building it
 * yields a fixed literal.
 */
#include "platform/archive/CException.h"

const char* CException::what() const noexcept
{
    try {
        what_ = Describe();
    } catch (...) {
        return "framework exception";
    }
    return what_.c_str();
}
