/*
 * Gives drawing code and its backends one shared set of GDI numbers as typed compile-time
 * constants. Callers store them in modes, pens, brushes and raster operations, and the backend
 * code switches on them or tests ranges, so both the values and their order matter. Some groups
 * are plain enumerations, some are bits to be combined, and the pen words are fields under masks.
 * The same names are macros in the Windows headers, so a source that includes those first will not
 * compile with these definitions.
 */
#pragma once

// Numbers the program's drawing code passes to device contexts. Values are
// the ones its records and option words hold, so they stay fixed.

// Mapping modes.
inline constexpr int MM_TEXT = 1;
// Mapping::SetMode accepts a mode by range, from MM_TEXT to MM_ANISOTROPIC, so the eight values
// have to stay consecutive.
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
// This mode and the next are the two whose extents a caller may set; the modes above have a fixed
// scale.
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// Pen styles, end caps and joins.
inline constexpr int PS_SOLID = 0;
// The four broken styles, 1 to 4, are tested as a range when the gaps of a line are painted, so a
// new style must not land between them.
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
// A pen word packs its fields under four masks. For example 0x00010201 is geometric, flat-capped
// and dashed: masked with PS_ENDCAP_MASK it gives 0x200, and with PS_STYLE_MASK it gives 1.
inline constexpr int PS_STYLE_MASK = 0x0000000F;
// Round caps, round joins and cosmetic pens are all zero, so they are recognised by masking and
// comparing, not by testing a bit.
inline constexpr int PS_ENDCAP_ROUND = 0x00000000;
inline constexpr int PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr int PS_ENDCAP_FLAT = 0x00000200;
inline constexpr int PS_ENDCAP_MASK = 0x00000F00;
inline constexpr int PS_JOIN_ROUND = 0x00000000;
inline constexpr int PS_JOIN_BEVEL = 0x00001000;
inline constexpr int PS_JOIN_MITER = 0x00002000;
inline constexpr int PS_JOIN_MASK = 0x0000F000;
inline constexpr int PS_COSMETIC = 0x00000000;
inline constexpr int PS_GEOMETRIC = 0x00010000;
inline constexpr int PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatches.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HOLLOW = BS_NULL;
inline constexpr int BS_HATCHED = 2;
inline constexpr int BS_PATTERN = 3;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

// Mix modes of pens and brushes.
inline constexpr int R2_BLACK = 1;
// Each code less one is a truth table indexed by pen bit * 2 + destination bit. R2_COPYPEN is 13,
// and 12 is binary 1100, which sets the result exactly where the pen bit is 1.
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Raster operations of block transfers.
inline constexpr unsigned SRCCOPY = 0x00CC0020;
// Bits 16 to 23 hold a truth table indexed by pattern * 4 + source * 2 + destination. SRCAND has
// 0x88 there, so just entries 3 and 7 are set, those where source and destination are both 1.
inline constexpr unsigned SRCPAINT = 0x00EE0086;
inline constexpr unsigned SRCAND = 0x008800C6;
inline constexpr unsigned SRCINVERT = 0x00660046;
inline constexpr unsigned SRCERASE = 0x00440328;
inline constexpr unsigned NOTSRCCOPY = 0x00330008;
inline constexpr unsigned NOTSRCERASE = 0x001100A6;
inline constexpr unsigned MERGEPAINT = 0x00BB0226;
// The table byte 0xF0 sets entries 4 to 7, so the result follows the pattern alone and a blit with
// this code needs no source.
inline constexpr unsigned PATCOPY = 0x00F00021;
inline constexpr unsigned PATINVERT = 0x005A0049;
inline constexpr unsigned DSTINVERT = 0x00550009;
inline constexpr unsigned BLACKNESS = 0x00000042;
inline constexpr unsigned WHITENESS = 0x00FF0062;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
// The one mode that makes a scaled blit smooth; PainterSurface scales with nearest pixels for the
// others.
inline constexpr int HALFTONE = 4;

// Background modes and polygon fill modes.
inline constexpr int TRANSPARENT = 1;
// Background and fill modes share the numbers 1 and 2, so the compiler cannot notice one passed
// for the other.
inline constexpr int OPAQUE = 2;
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Text alignment.
inline constexpr unsigned TA_NOUPDATECP = 0;
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
// Centre contains the bit of TA_RIGHT, as 6 is 4 + 2, so the horizontal part has to be masked with
// TA_CENTER and compared. A bare test for TA_RIGHT would also accept centred text.
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
// Contains the bit of TA_BOTTOM, as 24 is 16 + 8, and needs the same masked comparison.
inline constexpr unsigned TA_BASELINE = 24;

// Text output options.
inline constexpr unsigned ETO_OPAQUE = 0x0002;
inline constexpr unsigned ETO_CLIPPED = 0x0004;

// Formatted text.
inline constexpr unsigned DT_TOP = 0x0000;
// Left and top are zero: they hold when the other alignment bits are absent and cannot be tested
// as flags.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_EXTERNALLEADING = 0x0200;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
// The numbering jumps from 8 to 11, so a table indexed by stock number has to allow for the gap.
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Regions: combine modes and results.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
// Zero, so a failed region call tests as false. The results overlap the combine modes in value: 1
// is both RGN_AND and NULLREGION.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Device capabilities.
inline constexpr int HORZSIZE = 4;
// These are indices for a capability query, not bits, and cannot be combined.
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;
// The RC_ values are bits within the answer to RASTERCAPS, not further indices.
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;

// Device-independent bitmaps.
inline constexpr unsigned DIB_RGB_COLORS = 0;
inline constexpr unsigned DIB_PAL_COLORS = 1;
inline constexpr unsigned BI_RGB = 0;

// Font weights, character sets, precisions and pitch.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr unsigned char ANSI_CHARSET = 0;
// Not zero: a zero-filled LOGFONTW therefore asks for ANSI_CHARSET, and the default set has to be
// requested explicitly.
inline constexpr unsigned char DEFAULT_CHARSET = 1;
inline constexpr unsigned char SYMBOL_CHARSET = 2;
inline constexpr unsigned char OUT_DEFAULT_PRECIS = 0;
inline constexpr unsigned char OUT_CHARACTER_PRECIS = 2;
inline constexpr unsigned char OUT_TT_PRECIS = 4;
inline constexpr unsigned char OUT_DEVICE_PRECIS = 5;
inline constexpr unsigned char CLIP_DEFAULT_PRECIS = 0;
inline constexpr unsigned char DEFAULT_QUALITY = 0;
inline constexpr unsigned char DRAFT_QUALITY = 1;
inline constexpr unsigned char PROOF_QUALITY = 2;
inline constexpr unsigned char DEFAULT_PITCH = 0;
// Pitch sits in the low bits and is combined with a family below: FF_SWISS with VARIABLE_PITCH
// gives 0x22.
inline constexpr unsigned char FIXED_PITCH = 1;
inline constexpr unsigned char VARIABLE_PITCH = 2;
// Font families, in the high nibble of a description's pitch and family.
inline constexpr unsigned char FF_DONTCARE = 0x00;
inline constexpr unsigned char FF_ROMAN = 0x10;
inline constexpr unsigned char FF_SWISS = 0x20;
inline constexpr unsigned char FF_MODERN = 0x30;
inline constexpr unsigned char FF_SCRIPT = 0x40;
inline constexpr unsigned char FF_DECORATIVE = 0x50;
// The same bit as FIXED_PITCH with the opposite sense, so a metrics byte cannot be copied into a
// font description unchanged.
inline constexpr unsigned char TMPF_FIXED_PITCH = 0x01;  // set means variable pitch
inline constexpr unsigned char TMPF_VECTOR = 0x02;
inline constexpr unsigned char TMPF_TRUETYPE = 0x04;

// Frame controls.
inline constexpr unsigned DFC_BUTTON = 4;
inline constexpr unsigned DFCS_BUTTONPUSH = 0x0010;
inline constexpr unsigned DFCS_PUSHED = 0x0200;
inline constexpr unsigned DFCS_ADJUSTRECT = 0x2000;

// The colour returned when a pixel cannot be read.
inline constexpr unsigned CLR_INVALID = 0xFFFFFFFF;
