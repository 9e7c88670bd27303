#pragma once

// Command ids the design view handles.

#include "platform/ui/WinTypes.h"

// The data display: the data window and field names in place of data.
inline constexpr UINT ID_VIEW_DATA_SELECTIONS = 33308;
inline constexpr UINT ID_VIEW_DATA_WINDOW = 33309;
inline constexpr UINT ID_VIEW_FIELD_NAMES = 33361;

// Walking through the data records.
inline constexpr UINT ID_INSERT_DATAREWIND = 33226;
inline constexpr UINT ID_INSERT_DATABACK = 33227;
inline constexpr UINT ID_INSERT_DATAFORWARD = 33229;
inline constexpr UINT ID_INSERT_DATAEND = 33230;
inline constexpr UINT ID_DATA_GOTO = 33188;  // menus only
inline constexpr UINT ID_DATA_FIND = 33189;  // menus only

// The design view's rotation.
inline constexpr UINT ID_DESIGN_ROTATION_ALLOW = 33354;  // as normal rotation
inline constexpr UINT ID_DESIGN_ROTATION_NORMAL = 33355;
inline constexpr UINT ID_DESIGN_ROTATION_180 = 33356;
inline constexpr UINT ID_DESIGN_ROTATION_90 = 33357;   // clockwise
inline constexpr UINT ID_DESIGN_ROTATION_270 = 33358;  // 90 degrees counter-clockwise

// The letter case of the selected text.
inline constexpr UINT ID_TEXT_TITLE_CASE = 33028;
inline constexpr UINT ID_TEXT_LOWER_CASE = 33029;
inline constexpr UINT ID_TEXT_UPPER_CASE = 33030;
inline constexpr UINT ID_TEXT_SENTENCE_CASE = 33031;

// The planes the view shows.
inline constexpr UINT ID_SHOW_PLANES = 33332;
inline constexpr UINT ID_SHOW_STATIC_PLANE = 33333;
inline constexpr UINT ID_SHOW_DATA_PLANE = 33334;
inline constexpr UINT ID_SHOW_BACKGROUND_PLANE = 33335;
inline constexpr UINT ID_SHOW_TEMPLATE_BACKGROUND = 33587;

// The job's multiple-up settings.
inline constexpr UINT ID_MULTIUP_SETTINGS = 33254;
