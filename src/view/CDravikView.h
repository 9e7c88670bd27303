#pragma once

// The design view of a form. Holds the current-font services of the view
// for now.
// TODO(view): the rest of the design view (drawing, selection, tools, the
// in-place editor, undo, zoom) joins this class later.

#include <cstdint>
#include <string_view>

#include "platform/ui/CView.h"

class CDravikDoc;
class CMainFrame;

// Change flags of SetCurrentFont.
inline constexpr int kFontChangeFace = 0x1;
inline constexpr int kFontChangeSize = 0x2;
inline constexpr int kFontChangeStyle = 0x4;
inline constexpr int kFontChangeFirstRunOnly = 0x8;
inline constexpr int kFontChangeOnePointLarger = 0x20;
inline constexpr int kFontChangeOnePointSmaller = 0x40;

class CDravikView : public CView {
public:
    // Stores the size (hundredths of a point) as the frame's current size
    // and shows it in the ribbon; true when it differed. False without a
    // main frame.
    bool SetCurrentFontSize(int32_t hundredths);
    // The frame's part of it, for callers without a view.
    static bool SetFrameFontSize(int32_t hundredths);

    // Makes the face the frame's current font (a new face clears bold and
    // italic); with `apply` the font goes to what is being edited. True when
    // an object or the editor changed.
    bool SetCurrentFont(CMainFrame& frame, CDravikDoc& doc, std::u16string_view face, bool apply, int changeFlags,
                        int symbolSet);
};
