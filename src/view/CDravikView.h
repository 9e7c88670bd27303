#pragma once

// The design view of a form. Holds the current-font services of the view
// for now.
// TODO(view): the rest of the design view (drawing, selection, tools, the
// in-place editor, undo, zoom) joins this class later.

#include <cstdint>
#include <string_view>

#include "commands/FontChangeFlags.h"
#include "model/FormObjectKind.h"
#include "platform/ui/CView.h"

class CDravikDoc;
class CMainFrame;
class CObject;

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

    // Rewrites the fonts of a text or data box for the attributes the flags
    // change, then measures and bounds it again; true when it changed.
    bool ApplyFontToTextObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object, std::u16string_view face,
                               int changeFlags, int symbolSet);

    // The selection the font commands apply to; the object lies in the
    // document's lists and is not owned.
    int selectedKind = KindNone;
    CObject* selectedObject = nullptr;
};
