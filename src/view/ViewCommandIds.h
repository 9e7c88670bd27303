#pragma once

// Command ids the design view handles.

#include "platform/ui/WinTypes.h"

// The data display: the data window and field names in place of data.
inline constexpr UINT ID_VIEW_DATA_SELECTIONS = 33308;
inline constexpr UINT ID_VIEW_DATA_WINDOW = 33309;
inline constexpr UINT ID_VIEW_FIELD_NAMES = 33361;
