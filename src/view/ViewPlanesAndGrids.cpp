// The plane commands and their settings: a plane shown or hidden (hiding
// the background plane drops a selection on it), background-plane editing
// and the PDF shown as data.

#include <memory>

#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/ViewPlanes.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "model/DesignPageSize.h"
#include "platform/profile/ProfileStore.h"
#include "platform/ui/CCmdUI.h"
#include "view/ViewCommandIds.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"
#include <string>
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/CImageSuper.h"
#include "platform/shell/Process.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/MessageMap.h"

bool IsObjectOnBackgroundPlane(int kind, const CObject* object)
{
    // Looks up the kind's behaviour and reads the background byte through it. A null object or an
    // unknown kind gives false, so callers may pass an empty selection without checking it first.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return false;
    // BackgroundPlane hands out a writable pointer, hence the cast; here it is only read. Null
    // means the kind has no byte, and any nonzero value counts as background.
    const uint8_t* plane = behaviour->BackgroundPlane(const_cast<CObject&>(*object));
    return plane && *plane != 0;
}


namespace {

// Option word 3's "Show Imposition PDF-as-Data".
constexpr uint32_t kViewPlanesPdfAsData = 8;
// The shown-planes bit of background-plane editing.
constexpr int kViewPlanesBackgroundEditing = 0x08;

}  // namespace

void ViewPlanesAndGrids::OnToggleBackgroundPlane()
{
    // Flips only bit 0x04: 0x57 becomes 0x53 and, on the next call, 0x57 again. The editable bits
    // keep their state.
    view_.viewPlanes ^= kPlaneBackground;
    CDravikDoc* doc = view_.GetDravikDoc();
    // The bit is read after the flip, so this branch runs only when the plane has just gone out of
    // sight. Showing it again leaves the selection alone.
    if (doc && view_.selectedObject && !(view_.viewPlanes & kPlaneBackground) &&
        IsObjectOnBackgroundPlane(view_.selectedKind, view_.selectedObject)) {
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        view_.mouseTracking.DeselectObject(*dc, view_.selectedObject);
    }
    view_.InvalidateRect(nullptr, true);
}

void ViewPlanesAndGrids::LoadViewPlanes(const platform::ProfileStore& store)
{
    // With nothing stored, the default 0x57 shows all five planes with both editable bits clear. A
    // stored value is taken as it stands.
    view_.viewPlanes = store.GetProfileInt(g_SettingsSection, u"ViewPlanes", kAllPlanesShown);
}

void ViewPlanesAndGrids::SaveViewPlanes(platform::ProfileStore& store) const
{
    // The mask drops the editable bits 0x08 and 0x20, so an editing mode is not stored with the
    // settings: 0x5F is written as 0x57. The view's own word is not changed.
    store.WriteProfileInt(g_SettingsSection, u"ViewPlanes", view_.viewPlanes & kAllPlanesShown);
}

void ViewPlanesAndGrids::TogglePlane(int bit)
{
    // The bit must be a single plane's mask, since each bit set in it is flipped. The selection is
    // not looked at here, which is why the background plane goes through OnToggleBackgroundPlane
    // instead.
    view_.viewPlanes ^= bit;
    view_.InvalidateRect(nullptr, true);
}

void ViewPlanesAndGrids::OnShowPlanes()
{
    // A plain assignment, not an or: besides showing the five planes it clears 0x08 and 0x20, so
    // background and secure editing are switched off too.
    view_.viewPlanes = kAllPlanesShown;
    view_.InvalidateRect(nullptr, true);
}

void ViewPlanesAndGrids::OnUpdatePlane(CCmdUI& cmdUI)
{
    // One handler serves four menu items and tells them apart by command id. A plane command added
    // to the map needs its case here, or it falls to the default, which enables the item and
    // leaves its check mark untouched.
    int bit = 0;
    switch (cmdUI.m_nID) {
    case ID_SHOW_STATIC_PLANE: bit = kPlaneStatic; break;
    case ID_SHOW_DATA_PLANE: bit = kPlaneData; break;
    case ID_SHOW_BACKGROUND_PLANE: bit = kPlaneBackground; break;
    case ID_SHOW_TEMPLATE_BACKGROUND: bit = kPlaneTemplateBackground; break;
    default: cmdUI.Enable(true); return;
    }
    cmdUI.Enable(true);
    cmdUI.SetCheck((view_.viewPlanes & bit) != 0 ? 1 : 0);
}

void ViewPlanesAndGrids::OnEditBackground()
{
    // Switching editing on only sets the bit and keeps whatever is selected. The rest of the
    // method runs only when editing is switched off.
    if ((view_.viewPlanes & kViewPlanesBackgroundEditing) == 0) {
        view_.viewPlanes |= kViewPlanesBackgroundEditing;
        return;
    }
    view_.viewPlanes &= ~kViewPlanesBackgroundEditing;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    // A group counts only when no single object is selected. It is then dropped as a whole,
    // without asking which plane its members lie on.
    if (!view_.selectedObject && !doc->GroupMembers[0].IsEmpty()) {
        view_.selection.ClearGroupSelection(dc, *doc, true);
        return;
    }
    // Leaving background editing lets go of an object of that plane.
    if (IsObjectOnBackgroundPlane(view_.selectedKind, view_.selectedObject))
        view_.mouseTracking.DeselectObject(dc, view_.selectedObject);
}

void ViewPlanesAndGrids::OnUpdateEditBackground(CCmdUI& cmdUI)
{
    // Editing cannot be toggled from the menu while the multi-up placement mode is on; the check
    // mark still shows the current state.
    cmdUI.Enable(!view_.multiUpPlacementMode);
    cmdUI.SetCheck((view_.viewPlanes & kViewPlanesBackgroundEditing) != 0 ? 1 : 0);
}

void ViewPlanesAndGrids::OnShowPdfAsData()
{
    // The switch lives in the workspace preferences, not in the planes word, so Load and
    // SaveViewPlanes do not carry it. Without a workspace nothing flips, but the view still
    // repaints.
    if (Workspace* workspace = GetWorkspace())
        workspace->m_Preferences.OptionWords[3] ^= kViewPlanesPdfAsData;
    view_.InvalidateRect(nullptr, true);
}

// The commands this part takes, added to the view's message map.
void ViewPlanesAndGrids::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Each entry names the view's planes member, through which the handler is reached, so this
    // method can be static. The four plane items share OnUpdatePlane.
    map.Command(ID_SHOW_PLANES, &CDravikView::planes, &ViewPlanesAndGrids::OnShowPlanes)
        .Command(ID_SHOW_STATIC_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnShowStaticPlane)
        .Command(ID_SHOW_DATA_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnShowDataPlane)
        .Command(ID_SHOW_BACKGROUND_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnShowBackgroundPlane)
        .Command(ID_SHOW_TEMPLATE_BACKGROUND, &CDravikView::planes, &ViewPlanesAndGrids::OnShowTemplateBackground)
        .Update(ID_SHOW_STATIC_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnUpdatePlane)
        .Update(ID_SHOW_DATA_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnUpdatePlane)
        .Update(ID_SHOW_BACKGROUND_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnUpdatePlane)
        .Update(ID_SHOW_TEMPLATE_BACKGROUND, &CDravikView::planes, &ViewPlanesAndGrids::OnUpdatePlane)
        .Command(ID_EDIT_BACKGROUND, &CDravikView::planes, &ViewPlanesAndGrids::OnEditBackground)
        .Update(ID_EDIT_BACKGROUND, &CDravikView::planes, &ViewPlanesAndGrids::OnUpdateEditBackground)
        .Command(ID_SHOW_PDF_AS_DATA, &CDravikView::planes, &ViewPlanesAndGrids::OnShowPdfAsData)
        .Command(ID_MOVE_BACKGROUND_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnMoveToBackgroundPlane)
        .Update(ID_MOVE_BACKGROUND_PLANE, &CDravikView::planes, &ViewPlanesAndGrids::OnUpdateMoveToBackgroundPlane);
}
