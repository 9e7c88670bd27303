#pragma once

// The fonts of the design view: the frame's current font, size and style,
// the font of new texts, applying a font to the selection or the editor, the
// font dialog, Replace Fonts and mirrored fonts.

#include <cstdint>
#include <string_view>

#include "platform/archive/OCArray.h"
#include "platform/ui/WinTypes.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CFormatFont;
class CMainFrame;
class CObject;
class CCmdUI;
struct FormatFontData;
template <class T>
class MessageMapOf;

class ViewFonts {
public:
    explicit ViewFonts(CDravikView& view) : view_(view) {}
    ViewFonts(const ViewFonts&) = delete;
    ViewFonts& operator=(const ViewFonts&) = delete;

    // The commands this part takes, added to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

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
    // change, then measures and bounds it again; a graph or OMR mark takes
    // the font as its one font. True when it changed.
    bool ApplyFontToTextObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object, std::u16string_view face,
                               int changeFlags, int symbolSet);
    bool ApplyFontToSingleFontObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object,
                                     std::u16string_view face, int changeFlags, int symbolSet);

    // The font number of a new text from the ribbon's font; -1 when the font
    // table is full.
    int GetNewTextFontIndex(CDC& dc, CDravikDoc& doc);
    // The editor's typing font for a new text (Courier New for fixed pitch).
    void SetEditorFont(CMainFrame* frame, CDravikDoc& doc, bool fixedPitch);
    // The ribbon's background-form, data-file and delimiter boxes emptied
    // when the document closes.
    void ClearRibbonBoxesOnClose();
    // Weight 10 and above is bold; bit 0 of `italic`.
    bool SetCurrentFontStyle(int weight, int italic);
    void RedrawTextObject(CDC& dc, CDravikDoc& doc, CObject* object);
    // Every linked text and data box of the chain whose number is the high
    // byte of `groupWord` is repainted.
    void InvalidateLinkedGroup(CDC& dc, CDravikDoc& doc, uint16_t groupWord);
    void OnMirrorFont();
    // The open editor's selection, or its typing, takes the face with the
    // frame's size and style.
    bool ApplyFontToEditor(CMainFrame& frame, CDravikDoc& doc, std::u16string_view face);

    // Exchanges a font of the selection, the group or the page (33252).
    void OnReplaceFonts();

    // "Change Font" for the selection (57696); ApplyFontDialogResult takes
    // the dialog's choices after OK, true when anything changed.
    void OnFontDialog();
    bool ApplyFontDialogResult(CDravikDoc& doc, CMainFrame& frame, CFormatFont& dialog,
                               const OCArray<FormatFontData>& described, bool reverseBefore, bool mirrorBefore);

private:
    CDravikView& view_;
};
