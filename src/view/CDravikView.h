#pragma once

// The design view of a form. Holds the current-font services of the view
// for now.
// TODO(view): the rest of the design view (drawing, selection, tools, the
// in-place editor, undo, zoom) joins this class later.

#include <cstdint>
#include <string_view>

#include "commands/FontChangeFlags.h"
#include "model/FormObjectKind.h"
#include "platform/printer/PagePrinter.h"
#include "platform/text/CString.h"
#include "platform/ui/CView.h"
#include "platform/ui/MessageMap.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CMainFrame;
class CObject;
struct MultiUpSettings_record;

class CDravikView : public CView {
public:
    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The form the view shows; null without one.
    CDravikDoc* GetDravikDoc() const;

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

    // --- Printing (CDravikViewPrinting.cpp)
    // The paper of the form's page setup: its orientation and, when the page
    // gives the paper, the page's paper.
    static platform::PrintPaper PrintPaperFor(const MultiUpSettings_record& setup);
    // Prints the form's page on the printer without asking, as the print
    // command line does; false when the printer refused the job or a page.
    bool PrintDirect(platform::PagePrinter& printer);
    // The printing flag of the form is set between these two.
    void OnBeginPrinting();
    void OnEndPrinting();
    // The page on the printer's context: the same drawing as on screen.
    void OnPrint(CDC& dc);
    void OnDraw(CDC& dc);

    // --- Repainting (CDravikViewInvalidate.cpp)
    // An object's area (design coordinates) in `dc`, with a margin for its
    // handles; null: the whole page.
    void InvalidateObjectRect(CDC& dc, const RECT* rect);
    // `a`, or the union of both when `b` is given too.
    void InvalidateRects(const RECT* a, const RECT* b);

    // --- Data display commands (CDravikViewDataCommands.cpp)
    void OnViewDataWindow();
    void OnUpdateViewDataWindow(CCmdUI& cmdUI);
    void OnViewFieldNames();
    void OnUpdateViewFieldNames(CCmdUI& cmdUI);

    // Field names are shown in the data boxes in place of record data.
    bool fieldNamesShown = false;
    // The data window is shown, for delimited data or for line data.
    bool delimitedDataWindowShown = false;
    bool lineDataWindowShown = false;
    // TODO(richtext): the in-place editor sets it while it is open.
    bool editingInPlace = false;

    // The selection the font commands apply to; the object lies in the
    // document's lists and is not owned.
    int selectedKind = KindNone;
    CObject* selectedObject = nullptr;

    // --- Text case commands (CDravikViewTextCase.cpp)
    // The selected text or data box in the case of the mode (TextCaseMode);
    // true when a letter changed.
    bool ApplyTextCaseToSelection(int mode);
    void OnTextLowerCase();
    void OnTextUpperCase();
    void OnTextTitleCase();
    void OnTextSentenceCase();

    // --- Walking through the data records (CDravikViewRecordCommands.cpp)
    void OnDataRewind();
    void OnDataBack();
    void OnDataForward();
    void OnDataGoTo();
    void OnDataFind();
    void OnDataLast();
    void OnUpdateDataRewind(CCmdUI& cmdUI);
    void OnUpdateDataBack(CCmdUI& cmdUI);
    void OnUpdateDataForward(CCmdUI& cmdUI);
    void OnUpdateDataLast(CCmdUI& cmdUI);
    // Goes to the 0-based record (page by page in job mode); `doc` becomes
    // the document the walk ends in. False when the record lies beyond a
    // fully indexed file.
    bool GoToRecord(CDravikDoc*& doc, CMainFrame& frame, int record);
    bool CanGoForwardInJob(CDravikDoc& doc, CMainFrame& frame);
    // 1 turns the design 90 degrees clockwise, 2 by 180, 3 counter-clockwise;
    // other numbers do nothing.
    void ApplyDesignRotation(int rotation);
    // The rotation the design is shown in (0 normal).
    int designRotation = 0;
    // The last search of the find command: field names and their texts.
    CStringArray lastFindNames;
    CStringArray lastFindTexts;
};
