/*
 * Opens a file in a fresh in-place editor and creates the text object that belongs to it. The
 * editor window comes first, then the file's content, then the object, and last the view's editing
 * state. Each failure undoes what was made so far and returns null, so the view's selection
 * changes only on success.
 */
#include "view/InPlaceEditImport.h"

#include <new>
#include <utility>

#include "units/value_unit.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/DocumentServices.h"
#include "model/FormObjectKind.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "richtext/CTer.h"
#include "richtext/LoadTextFileAsText.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kInPlaceEditImportStyle = 0x50800041;
constexpr uint32_t kInPlaceEditImportMarkers = 1u << 4;  // option word 3: "Show Paragraph Markers"

// How a new text stands on the view's turned page.
struct InPlaceEditImportTurn {
    int rotation = 0;
    bool vertical = false;
    int fontModes = 0;
};

// The text's rotation and the view's quarter turns add up to a full turn, so the text stands
// upright in the turned view. The font mode wraps within 0 to 3: mode 1 in a view turned once
// becomes (1 + 3) % 4 = 0.
InPlaceEditImportTurn InPlaceEditImportTurnFor(int quarterTurns, int documentFontModes)
{
    InPlaceEditImportTurn turn{0, false, documentFontModes};
    switch (quarterTurns) {
    case 1: turn = {3, true, (documentFontModes + 3) % 4}; break;
    case 2: turn = {2, false, (documentFontModes + 2) % 4}; break;
    case 3: turn = {1, true, (documentFontModes + 1) % 4}; break;
    default: break;
    }
    return turn;
}

}  // namespace

CFormText* ImportTextFileIntoEditor(CDravikView& view, CDC& dc, CDravikDoc& doc, const CString& path)
{
    // Half the page, or of a default page when the form has no size yet.
    int height = doc.DesignPageSize.cy;
    int width = doc.DesignPageSize.cx;
    // One missing dimension is enough to replace both, so a real value is never paired with a
    // default.
    if (height == 0 || width == 0) {
        const bool landscape = (doc.GetFontModeFlags() & 1) != 0;
        height = landscape ? 1950 : 2700;
        width = landscape ? 2700 : 1950;
    }
    height /= 2;
    width /= 2;
    const InPlaceEditImportTurn turn =
        InPlaceEditImportTurnFor(view.designRotation, static_cast<int>(doc.GetFontModeFlags() & 3));
    if (turn.vertical)
        std::swap(height, width);

    // Stays null until the object exists, which tells the handler below whether there is one to
    // remove.
    CFormText* text = nullptr;
    RECT rect{0, 0, height, width};
    try {
        dc.LPtoDP(&rect);
        CTer& editor = view.inPlaceText.inPlaceEditor;
        // The view has a single in-place editor, so a window still open must go before a new one
        // is created.
        if (editor.IsWindow())
            editor.DestroyWindow();
        if (!editor.Create(kInPlaceEditImportStyle, CRect(rect), &view, CTer::kEditorId))
            return nullptr;
        editor.Control().SetZoom(view.zoomScroll.GetZoomPercent());
        if (const Workspace* frame = GetWorkspace();
            frame && (frame->m_Preferences.OptionWords[3] & kInPlaceEditImportMarkers))
            editor.RunCommand(platform::kRichCommandParagraphMarkers);
        // Loading comes before the object is added, so a file that fails to load leaves just the
        // window to destroy.
        if (!LoadTextFileIntoEditor(doc, path, editor)) {
            editor.DestroyWindow();
            return nullptr;
        }
        text = doc.AddNewText(0);
        if (!text) {
            editor.DestroyWindow();
            return nullptr;
        }
        text->rotation = turn.rotation;
        text->direction = turn.vertical ? 1 : 0;
        text->fontOrientation = turn.fontModes;
        text->SetColumnWidth(doc, static_cast<int16_t>(height), UnitDefault);
        text->name = platform::PathFileName(path);
    } catch (const std::bad_alloc&) {
        // The object and the window are checked separately, as memory may run out before either
        // exists.
        ReportOutOfMemory(u"Import Text/RTF");
        if (text)
            doc.RemoveText(text, 0);
        if (view.inPlaceText.inPlaceEditor.IsWindow())
            view.inPlaceText.inPlaceEditor.DestroyWindow();
        return nullptr;
    }
    // Set only after the last step that can fail. The offset is in device units, since LPtoDP has
    // already converted the rectangle.
    view.inPlaceText.editorOffset = {rect.left, rect.top};
    view.inPlaceText.editedObject = text;
    view.inPlaceText.editedKind = KindText;
    view.selectedObject = text;
    view.selectedKind = KindText;
    view.editingInPlace = true;
    return text;
}
