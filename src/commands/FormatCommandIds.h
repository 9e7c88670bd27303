#pragma once

// Commands of the ribbon's text format group that the design view takes
// (bold, italic, underline and the alignments are in app/FrameCommandIds.h).

#include "platform/ui/WinTypes.h"

inline constexpr UINT ID_SUBSCRIPT = 33896;
inline constexpr UINT ID_SUPERSCRIPT = 33897;
inline constexpr UINT ID_TOOLBAR_UNDERLINE_SINGLESOLID = 33009;
inline constexpr UINT ID_TOOLBAR_UNDERLINE_DOUBLESOLID = 33010;
inline constexpr UINT ID_TOOLBAR_UNDERLINE_SINGLEDOTTED = 33011;
inline constexpr UINT ID_TOOLBAR_UNDERLINE_SINGLEBROKEN = 33013;
inline constexpr UINT ID_TOOLBAR_UNDERLINE_OPTIONS = 33208;
inline constexpr UINT ID_FONT_INCREASE = 33474;
inline constexpr UINT ID_FONT_DECREASE = 33475;
