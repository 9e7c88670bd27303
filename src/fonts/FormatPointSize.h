#pragma once

// A font size in hundredths of a point as the ribbon's size box shows it.

#include "platform/text/CString.h"

// Whole points as an integer, else points, a full stop and the hundredths
// with one final zero dropped: 1200 "12", 1050 "10.5", 1005 "10.05".
CString FormatPointSize(int hundredths);
