#include "view/CDravikView.h"

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "core/StringHelpers.h"
#include "fonts/SystemFontNames.h"

namespace {

constexpr size_t kFaceNameChars = 67;
constexpr size_t kCurrentFontNameChars = 99;

}  // namespace

bool CDravikView::SetFrameFontSize(int32_t hundredths)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return false;
    const bool differed = frame->m_Workspace.m_CurrentFontSize != hundredths;
    frame->m_Workspace.m_CurrentFontSize = hundredths;
    frame->SetRibbonFontSize(hundredths);
    return differed;
}

bool CDravikView::SetCurrentFontSize(int32_t hundredths)
{
    const bool differed = SetFrameFontSize(hundredths);
    // TODO(richtext): while the in-place editor is open its point size
    // follows; the editor joins with the rest of the view.
    return differed;
}

bool CDravikView::SetCurrentFont(CMainFrame& frame, CDravikDoc& doc, std::u16string_view face, bool apply,
                                 int changeFlags, int symbolSet)
{
    CString name = CopyBounded(face, kFaceNameChars);
    MatchSystemFontName(name);
    // TODO(fonts): the frame's font list (LookupFontSubstitute) refuses
    // unknown faces and registers Type 1 faces; every face is taken here.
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
        // TODO(app): CheckFontStyles sets the family's missing bold and italic.
    }
    if (!apply)
        return false;
    // TODO(view): the in-place editor and the group list take the font
    // first when they are in use; they join with the rest of the view.
    if (selectedObject && (selectedKind == KindDataBox || selectedKind == KindText))
        return ApplyFontToTextObject(doc, frame, selectedKind, selectedObject, name, changeFlags, symbolSet);
    // TODO(view): graphs and OMR marks keep one font each.
    return false;
}
