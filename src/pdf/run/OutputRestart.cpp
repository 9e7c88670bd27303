// Starting the output over: the old library document and everything built
// for it dropped, a new one set up and the job's forms composed again.

#include "pdf/run/OutputRestart.h"

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputRunState.h"
#include "platform/archive/CFile.h"
#include "model/NameDictionary.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

bool HolderListed(const std::vector<std::shared_ptr<CFile>>& list, const std::shared_ptr<CFile>& holder)
{
    return std::find(list.begin(), list.end(), holder) != list.end();
}

}  // namespace

// Closes and forgets the data files that are neither in `keep` nor in use by the frame.
// `documentHolder` may be null; otherwise it is reset when it points to a file being dropped.
void ReleaseIdleDataHolders(RunDataHolders& frame, std::shared_ptr<CFile>* documentHolder,
                            const std::vector<std::shared_ptr<CFile>>& keep)
{
    // Going from the last index down keeps the indexes still to be visited valid after an erase.
    for (size_t i = frame.holders.size(); i-- > 0;) {
        // This is a copy, not a reference: it keeps the file alive through the resets below until
        // it has been closed.
        const std::shared_ptr<CFile> holder = frame.holders[i];
        if (HolderListed(keep, holder) || HolderListed(frame.inUse, holder))
            continue;
        if (documentHolder && *documentHolder == holder)
            documentHolder->reset();
        if (frame.current == holder)
            frame.current.reset();
        // Closed explicitly, since another shared pointer may still own the file and dropping this
        // one would then leave it open.
        if (holder && holder->IsOpen())
            holder->Close();
        frame.holders.erase(frame.holders.begin() + static_cast<long>(i));
    }
}

// Gives the records of the four form lists back to the workspace. The lists are emptied even when
// there is no workspace, and the current tinted pointer is cleared with them so that it cannot
// outlive its record.
void CPDFGenerator::ReleaseFormRecords()
{
    Workspace* workspace = GetWorkspace();
    for (std::vector<OrvexDoc_struct*>* records :
         {&StaticFormDocuments, &FormDocuments, &BackgroundFormDocuments, &TintedFormDocuments}) {
        for (OrvexDoc_struct* record : *records)
            if (record && workspace)
                workspace->ReleaseOrvexDoc(record);
        records->clear();
    }
    CurrentTintedDocument = nullptr;
}

bool CPDFGenerator::RestartOutputDocument(RunProgress* progress, const std::vector<std::shared_ptr<CFile>>& keep,
                                          int32_t width, int32_t height)
{
    if (releaseIdleHolders && dataHolders)
        ReleaseIdleDataHolders(*dataHolders, nullptr, keep);
    ReleaseFormRecords();

    const int32_t old = pdf_.DPLSelectedDocument();
    const int32_t created = pdf_.DPLNewDocument();
    pdf_.DPLRemoveDocument(old);
    // A failure here cannot be undone by the caller: the form records are released and removal of
    // the old document has already been requested.
    if (pdf_.DPLSelectDocument(created) != 1)
        return false;
    Workspace* workspace = GetWorkspace();
    OrvexDoc_struct* fresh = workspace ? workspace->AllocateOrvexDoc() : nullptr;
    // Passing this test also proves `workspace` is not null, which the calls at the end rely on.
    if (fresh == nullptr)
        return false;
    FreeNameDictionary(*fresh);

    SetUpOutputDocument(Length::FromDots(width).Points(), Length::FromDots(height).Points());
    if (library_)
        OutputRun().SetInformation(CString(), TitleDocumentPath());
    // The lists, drawing state and captured forms belong to the old document, so they are emptied
    // before the forms are composed again.
    ClearDocumentLists(false);
    ResetDrawingState(false);
    composition.outlineTitle.clear();
    capturedForms.clear();

    // Without a composeJobForms callback there is nothing to compose, and the restart counts as
    // successful.
    const bool composed = composeJobForms ? composeJobForms(progress) : true;
    // Reached whether composing succeeded or not, so a failed composition does not skip the
    // release of the fresh record.
    if (!workspace->IsOrvexDocOpen(fresh))
        workspace->ReleaseOrvexDoc(fresh);
    return composed;
}
