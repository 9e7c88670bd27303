// A multi-page file taken as a background goes on into the project: its
// second page becomes the background of the project's next form.

#include "view/BackgroundPageContinue.h"

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "job/JobWindowState.h"
#include "media/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentCopies.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "richtext/ProjectPages.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

constexpr platform::StringRow kBackgroundPageContinueRows[] = {
    {15544, u"Continue adding pages of '%s' to project?"},
};

const platform::StringTableRows kBackgroundPageContinueStrings(kBackgroundPageContinueRows);

bool BackgroundPageContinueMultiPageKind(int32_t kind) { return kind == 4 || kind == 16 || kind == 17; }

}  // namespace

bool OfferBackgroundPagesToProject(CDravikView& view, CDravikDoc& doc, const CFormImage& first, const CString& path)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame || path.empty() || !BackgroundPageContinueMultiPageKind(first.imageKind) || !first.imageHolder ||
        first.imageHolder->pageCount < 2)
        return false;
    Workspace& workspace = frame->m_Workspace;
    JobWindowState& window = workspace.m_JobWindow;
    if (!window.job)
        return false;
    // TODO(app): the frame's check of the document against the project, and
    // its option that turns the offer off; until then a document without
    // data is offered.
    if (!doc.IsNoDataMode() && doc.DataState.dataFile)
        return false;
    ProjectPageVisit visit;
    if (!NextJobFormForSearch(workspace, doc.DocumentPath, visit))
        return false;
    const CString name(FileNamePart(path));
    if (!AskYesNo(CString(platform::FormatRuntime(platform::LoadString(15544), name)), CString(u"Torvanis"),
                  platform::MessageIcon::Question))
        return false;

    // Loading the next form replaces the objects of `doc`, `first` with them.
    const int32_t kind = first.imageKind;
    const int rotation = view.designRotation;
    CDravikDoc* slot = &doc;
    OrvexDoc_struct* record = nullptr;
    if (!window.LoadJobFormIntoDocument(slot, &visit.entries.front(), visit.pages.front(), nullptr, &record, false) ||
        !slot)
        return false;
    if (view.designRotation != rotation)
        view.ApplyDesignRotation(rotation);
    bool placed = false;
    if (CFormImage* image = slot->AddNewImage(0)) {
        image->pageNumber = 2;
        image = slot->AttachImageFile(image, path, kind, 0, false);
            if (image) {
            image->imageName = SplitFileExtension(name).name;
            image->fileName = name;
            image->printFileName = name;
            placed = view.PlaceImportedBackground(*slot, nullptr, image);
        }
    }
    if (!record) {
        const CString formName(FileNamePart(slot->DocumentPath));
        record = workspace.FindOpenRecordByPath(formName, nullptr);
        if (!record && !formName.empty()) {
            record = workspace.AllocateOrvexDoc();
            workspace.RegisterRecordPath(record, formName);
        }
    }
    if (record)
        CopyDocumentToRecord(*record, *slot, 0);
    view.OnDataRewind();
    return placed;
}
