// Insert Image, New Image and New Background Image: the frame asks for the
// picture; a background covers the page from the sheet's corner.

#include <memory>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/DesignPageSize.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CWaitCursor.h"
#include "view/CDravikView.h"
#include "view/PageCellPlacement.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kImageImportCentreBackground = 1u << 19;  // option word 2

}  // namespace

void ViewImportCommands::OnImportImage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (doc && frame)
        frame->ImportImageCommand(*doc, &view_, false, true);
}

void ViewImportCommands::OnImportBackgroundImage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return;
    CWaitCursor wait;
    inserted_image_record inserted;
    CString path;
    frame->ImportBackgroundImage(*doc, &view_, inserted, path);
    if (inserted.kind != 0 &&
        PlaceImportedBackground(*doc, inserted.kind == 11 ? inserted.logo : nullptr, inserted.image) &&
        inserted.kind != 11 && inserted.image)
        frame->OfferImagePagesForJob(view_, *doc, *inserted.image, path, true, false);
    frame->CollectDocNameList(*doc);
}

bool ViewImportCommands::PlaceImportedBackground(CDravikDoc& doc, CFormLogo* logo, CFormImage* image)
{
    const Workspace* workspace = GetWorkspace();
    const bool centre =
        workspace && (workspace->m_Preferences.OptionWords[2] & kImageImportCentreBackground) != 0;
    const SIZE page = DisplayedPageSize(doc);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // The document keeps no last-background-file field to remember it in.
    if (logo) {
        logo->inBackground = 1;
        // Taken from the new logo's own orientation value, the object the
        // view has selected at this point.
        switch (logo->orientation) {
        case 1: logo->turnToDo = 3; break;
        case 2: logo->turnToDo = 2; break;
        case 3: logo->turnToDo = 1; break;
        default: break;
        }
        if (centre) {
            logo->logoWidth = static_cast<uint16_t>(page.cx);
            logo->logoHeight = static_cast<uint16_t>(page.cy);
        }
        // Logos have no page-cell placement: a background logo starts at the
        // sheet's corner.
        logo->xPos = value_unit::Resolved(-doc.XOriginOffset, logo->xPos.Unit());
        logo->yPos = value_unit::Resolved(-doc.YOriginOffset, logo->yPos.Unit());
        logo->CalcBounds(doc);
        view_.InvalidateRect(&logo->displayRect);
        doc.SetModifiedFlag(true);
        return true;
    }
    if (!image)
        return false;
    image->inBackground = 1;
    if (centre) {
        for (uint16_t& inset : image->boxInsets)
            inset = 0;
        image->placement = 0;
        PlaceImageAt(doc, *image, doc.GridOriginX - doc.XOriginOffset, doc.GridOriginY - doc.YOriginOffset, page.cx,
                     page.cy);
    } else {
        image->xPos = value_unit::Resolved(-doc.XOriginOffset, image->xPos.Unit());
        image->yPos = value_unit::Resolved(-doc.YOriginOffset, image->yPos.Unit());
        image->CalcBounds(doc);
    }
    image->NormalizeBounds(doc);
    view_.InvalidateRect(&image->displayRect);
    doc.SetModifiedFlag(true);
    return true;
}
