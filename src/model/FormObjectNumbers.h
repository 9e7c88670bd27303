#pragma once

// The two 16-bit numbers every form object takes when it is built from the
// document: its object number and its stacking (drawing and hit-test) number.

#include <cstdint>

struct FormObjectNumbers {
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
};

// Takes both counters' values and advances them (16-bit, wrapping).
inline FormObjectNumbers TakeObjectNumbers(uint16_t& objectCounter, uint16_t& stackingCounter)
{
    const FormObjectNumbers numbers{objectCounter, stackingCounter};
    ++objectCounter;
    ++stackingCounter;
    return numbers;
}

// After an object's stored stacking number is read: the counter moves past
// it, so that the next new object does not share the number.
inline void RaiseStackingCounter(uint16_t& stackingCounter, uint16_t loaded)
{
    if (loaded >= stackingCounter)
        stackingCounter = static_cast<uint16_t>(loaded + 1);
}
