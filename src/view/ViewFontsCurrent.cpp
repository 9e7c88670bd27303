// The frame's current font and size, set from the view: the ribbon shows
// them and the selection or the editor takes them.

#include "view/CDravikView.h"

#include <optional>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "fonts/BarcodeFontNames.h"
#include "core/StringHelpers.h"
#include "fonts/FrameFontTables.h"
#include "fonts/SystemFontNames.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"

namespace {

constexpr size_t kFaceNameChars = 67;
constexpr size_t kCurrentFontNameChars = 99;

// Data boxes, texts, graphs and OMR marks take the current font.
bool CarriesFont(int kind)
{
    return IsTextObjectKind(kind) || IsGraphKind(kind) || IsOmrFieldKind(kind);
}

}  // namespace

bool ViewFonts::SetFrameFontSize(int32_t hundredths)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return false;
    const bool differed = frame->m_Workspace.m_CurrentFontSize != hundredths;
    frame->m_Workspace.m_CurrentFontSize = hundredths;
    frame->SetRibbonFontSize(hundredths);
    return differed;
}

bool ViewFonts::SetCurrentFontSize(int32_t hundredths)
{
    const bool differed = SetFrameFontSize(hundredths);
    if (view_.editingInPlace && view_.inPlaceText.inPlaceEditor.IsWindow()) {
        view_.inPlaceText.inPlaceEditor.Control().SetSizeTwips(hundredths / 5);
        view_.inPlaceText.FitInPlaceEditor();
    }
    return differed;
}

bool ViewFonts::SetCurrentFont(CMainFrame& frame, CDravikDoc& doc, std::u16string_view face, bool apply,
                                 int changeFlags, int symbolSet)
{
    CString name = CopyBounded(face, kFaceNameChars);
    MatchSystemFontName(name);
    // A face the font catalogue does not list changes nothing.
    // The system's Type 1 faces come into the catalogue with the installed
    // families (fontconfig lists them), so none is registered here first.
    std::optional<int32_t> kind = frame.m_Workspace.m_FontTables.catalog.LookupKind(name);
    // A barcode face without its font is drawn as bars: it is offered by
    // the barcode menu and the font dialog's barcode list, not by the catalogue.
    if (!kind && FindDrawnBarcodeFace(name))
        kind = kCatalogTrueType;
    if (!kind)
        return false;
    if (name != frame.m_Workspace.m_CurrentFontName) {
        frame.m_Workspace.m_CurrentFontName = CopyBounded(name, kCurrentFontNameChars);
        frame.m_Workspace.m_CurrentBold = false;
        frame.m_Workspace.m_CurrentItalic = false;
        if (!frame.m_Workspace.OutputRunActive) {
            if (name.empty())
                frame.ResetRibbonCombo(ID_SELECT_FONT, false);
            else
                frame.SelectRibbonComboText(ID_SELECT_FONT, name, false);
        }
        // A family not looked up keeps no flags of the font before it.
        frame.m_Workspace.m_FamilyLacksBold = false;
        frame.m_Workspace.m_FamilyLacksItalic = false;
        frame.CheckFontStyles(name, static_cast<uint32_t>(*kind), frame.m_Workspace.m_FamilyLacksItalic,
                              frame.m_Workspace.m_FamilyLacksBold);
    }
    if (!apply)
        return false;
    if (view_.editingInPlace && view_.inPlaceText.inPlaceEditor.IsWindow())
        return ApplyFontToEditor(frame, doc, name);
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (view_.editMode == EditMode::Selection && !members.IsEmpty()) {
        bool changed = false;
        for (const s_FormGroupElements& member : members)
            if (member.object && CarriesFont(member.kind))
                changed = ApplyFontToTextObject(doc, frame, member.kind, member.object, name, changeFlags,
                                                symbolSet) || changed;
        return changed;
    }
    if (view_.selectedObject && CarriesFont(view_.selectedKind))
        return ApplyFontToTextObject(doc, frame, view_.selectedKind, view_.selectedObject, name, changeFlags, symbolSet);
    return false;
}
