// A multi-page picture placed on a form goes on into the project: its
// second page goes to the project's next form.

#include <memory>

#include "app/CMainFrame.h"
#include "app/ImageImport.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DesignPageSize.h"
#include "model/DocumentCopies.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "job/ProjectPages.h"
#include "view/CDravikView.h"
#include "view/PageCellPlacement.h"
#include "workspace/Workspace.h"

namespace {

// Carries a multi-page picture on from one form of a job to the next. OfferImagePagesForJob checks
// that there is a second page and a next form, asks the user, loads that form into the same
// document, adds page 2 there and copies the result into the form's open record. PlaceImagePage
// does the placing when the picture is not a background.
constexpr platform::StringRow kImagePagesRows[] = {
    {15544, u"Continue adding pages of '%s' to project?"},
};

const platform::StringTableRows kImagePagesStrings(kImagePagesRows);

constexpr uint32_t kImagePagesCentre = 1u << 19;  // option word 2
constexpr uint32_t kImagePagesNoOffer = 1u;       // the frame's option word

// The page as a picture of the form, not its background: stretched over
// the page with the preference, else from the sheet's corner.
void PlaceImagePage(CDravikView& view, CDravikDoc& doc, CFormImage& image, bool centre, bool select)
{
    // The insets are zeroed so that the picture takes the full page width and height.
    if (centre) {
        const SIZE page = DisplayedPageSize(doc);
        for (uint16_t& inset : image.boxInsets)
            inset = 0;
        image.placement = 0;
        PlaceImageAt(doc, image, doc.GridOriginX - doc.XOriginOffset, doc.GridOriginY - doc.YOriginOffset, page.cx,
                     page.cy);
    } else {
        // The sheet's corner lies at minus the origin offset: an offset of 300 gives position
        // -300. The picture keeps its own unit.
        image.xPos = value_unit::Resolved(-doc.XOriginOffset, image.xPos.Unit());
        image.yPos = value_unit::Resolved(-doc.YOriginOffset, image.yPos.Unit());
        image.CalcBounds(doc);
    }
    image.NormalizeBounds(doc);
    doc.SetModifiedFlag(true);
    // Without selection the picture stays as placed above; fitting it to the page belongs to the
    // selecting path only.
    if (!select)
        return;
    view.fileDrop.FitDroppedImageToPage(doc, image);
    view.selectedKind = KindImage;
    const std::unique_ptr<CDC> dc = view.OpenClientDC();
    view.selection.SelectObjectWithFeedback(*dc, doc, &image);
}

}  // namespace

bool CMainFrame::OfferImagePagesForJob(CDravikView& view, CDravikDoc& doc, const CFormImage& first,
                                       const CString& path, bool background, bool select)
{
    if (path.empty() || !IsMultiPageImageKind(first.imageKind) || !first.imageHolder ||
        first.imageHolder->pageCount < 2)
        return false;
    Workspace& workspace = m_Workspace;
    JobWindowState& window = workspace.m_JobWindow;
    // The job window's job goes before the document's own.
    const CVplJob* job = window.job ? window.job : doc.Job;
    if (!job || (m_OptionWord & kImagePagesNoOffer))
        return false;
    // A form of the project with its own data keeps its pages to itself.
    if (!doc.IsNoDataMode() && IsJobImageFile(doc, *job))
        return false;
    ProjectPageVisit visit;
    // Nothing has been changed up to the question below, so each of these returns leaves the form
    // as it was.
    if (!NextJobFormForSearch(workspace, doc.DocumentPath, visit))
        return false;
    const CString name(FileNamePart(path));
    if (!AskYesNo(CString(platform::FormatRuntime(platform::LoadString(15544), name)), CString(u"Torvanis"),
                  platform::MessageIcon::Question))
        return false;

    // Loading the next form replaces the objects of `doc`, `first` with them.
    const int32_t kind = first.imageKind;
    // Kind and rotation are read now because the load invalidates `first` and can change the
    // view's rotation.
    const int rotation = view.designRotation;
    CDravikDoc* slot = &doc;
    OrvexDoc_struct* record = nullptr;
    // The load works through slot, so the code from here on uses slot and not `doc`.
    if (!window.LoadJobFormIntoDocument(slot, &visit.entries.front(), visit.pages.front(), nullptr, &record, false) ||
        !slot)
        return false;
    if (view.designRotation != rotation)
        view.rotation.ApplyDesignRotation(rotation);
    bool placed = false;
    if (CFormImage* image = slot->AddNewImage(0)) {
        image->pageNumber = 2;
        // Attaching can fail; the null pointer then skips the naming and placing, and placed stays
        // false.
        image = slot->AttachImageFile(image, path, kind, 0, false);
        if (image) {
            // For "scan.tif" the image name is "scan" and both file names are "scan.tif", without
            // the folder.
            image->imageName = SplitFileExtension(name).name;
            image->fileName = name;
            image->printFileName = name;
            if (background) {
                placed = view.importCommands.PlaceImportedBackground(*slot, nullptr, image);
            } else {
                PlaceImagePage(view, *slot, *image, (workspace.m_Preferences.OptionWords[2] & kImagePagesCentre) != 0,
                               select);
                placed = true;
            }
        }
    }
    // When the load handed back no record, the form's record is looked up by file name and, if
    // there is none, a new one is registered under that same name. A form without a name gets no
    // record.
    if (!record) {
        const CString formName(FileNamePart(slot->DocumentPath));
        record = workspace.FindOpenRecordByPath(formName, nullptr);
        if (!record && !formName.empty()) {
            record = workspace.AllocateOrvexDoc();
            workspace.RegisterRecordPath(record, formName);
        }
    }
    // The copy comes after the placing so that the record holds the new picture too.
    if (record)
        CopyDocumentToRecord(*record, *slot, 0);
    view.recordDisplay.OnDataRewind();
    return placed;
}
