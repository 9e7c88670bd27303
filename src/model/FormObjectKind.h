#pragma once

// The code by which the view, the selection, the undo ring and the
// attachment blocks name an object's class. The list numbers of the
// document differ (see FormObjectLists).

#include <cstdint>

enum FormObjectKind : int32_t {
    KindLine = 0,
    KindBox = 1,
    KindCircle = 2,
    KindPath = 3,
    KindDataBox = 4,
    KindText = 5,
    KindLogo = 6,
    KindImage = 7,
    KindDDGraph = 8,
    KindOmr = 11,
    KindNone = 18,
};
