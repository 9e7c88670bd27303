#pragma once

// Which attributes a font command changes (SetCurrentFont and the
// application of a font to text objects).

inline constexpr int kFontChangeFace = 0x1;
inline constexpr int kFontChangeSize = 0x2;
inline constexpr int kFontChangeStyle = 0x4;
inline constexpr int kFontChangeFirstRunOnly = 0x8;
inline constexpr int kFontChangeOnePointLarger = 0x20;  // with kFontChangeSize
inline constexpr int kFontChangeOnePointSmaller = 0x40;
