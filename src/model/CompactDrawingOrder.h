#pragma once

// Drawing-order numbers (0..1023) of a form's objects made dense again
// after objects went or changed their order, keeping their sequence.

struct OrvexDoc_struct;

inline constexpr int kHighestDrawingOrder = 1023;

// The new next drawing order (the count of numbers in use) when a number
// was free and everything was renumbered; -1 when nothing changed.
int CompactDrawingOrder(OrvexDoc_struct& doc);
