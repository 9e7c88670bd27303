/*
 * Runs the missing-resources dialog from start to end. AskMissingResources picks the kind of
 * dialog, copies the document's state into it, shows it modally and writes the outcome back. The
 * document's image substitutions are handed over for that time: FillInputs moves them into the
 * dialog and empties the document's list, so both OK and Cancel have to put a list back. A data
 * file choice is written back only on OK.
 */
#include "files/ui/MissingResourcesQuestion.h"

#include <memory>

#include "app/CMainFrame.h"
#include "model/ProjectFolders.h"
#include "model/DataFileState.h"
#include "model/MissingResources.h"
#include "files/ui/CMissingResources.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

// Combined, like a value not listed, leaves the switch and gets the base dialog; the other kinds
// get a derived one.
std::unique_ptr<CMissingResources> MakeDialog(MissingResourcesDialog kind, CWnd* parent)
{
    switch (kind) {
    case MissingResourcesDialog::Fonts: return std::make_unique<CMissingResourcesFonts>(parent);
    case MissingResourcesDialog::Images: return std::make_unique<CMissingResourcesImages>(parent);
    case MissingResourcesDialog::Data: return std::make_unique<CMissingResourcesData>(parent);
    case MissingResourcesDialog::Combined: break;
    }
    return std::make_unique<CMissingResources>(parent);
}

CString MissingFrom(const CDravikDoc& doc, MissingResourcesDialog kind)
{
    switch (kind) {
    case MissingResourcesDialog::Fonts: return GetFontsFolder(doc, false);
    case MissingResourcesDialog::Images: return GetImagesFolder(doc, false);
    case MissingResourcesDialog::Data: return GetDataFolder(doc, false);
    case MissingResourcesDialog::Combined: break;
    }
    return {};
}

void FillInputs(CMissingResources& dialog, CDravikDoc& doc, MissingResourcesDialog kind, const CString& designPath)
{
    dialog.m_doc = &doc;
    dialog.m_frame = GetMainFrame();
    dialog.m_designName = platform::PathFileName(designPath);
    dialog.m_resourceSetName = platform::FieldText(doc.ResourceSetName);
    dialog.m_missingFrom = MissingFrom(doc, kind);
    // Sorts the document's single list into one list per kind. Names and kinds of images are
    // pushed together, so the same index in both lists means the same image.
    for (int i = 0; i < doc.MissingResources.GetSize(); ++i) {
        const s_MissingResources& entry = doc.MissingResources[i];
        const CString name = platform::FieldText(entry.name);
        switch (entry.kind) {
        case kMissingFont: dialog.m_fontNames.push_back(name); break;
        case kMissingLogo: dialog.m_logoNames.push_back(name); break;
        case kMissingImage:
            dialog.m_imageNames.push_back(name);
            dialog.m_imageKinds.push_back(entry.imageKind);
            break;
        case kMissingDataFile: dialog.m_dataNames.push_back(name); break;
        default: break;
        }
    }
    // From here until the dialog closes, the substitutions exist in the dialog and in the caller's
    // copy, not in the document. The caller repeats this same test to decide whether to restore
    // them.
    if (dialog.Sections() & CMissingResources::kImages) {
        dialog.m_exclusions = doc.ResourceSubstitutions;
        doc.ResourceSubstitutions.clear();
    }
}

// The data file chosen (or dropped) is the one the next read takes.
void TakeDataChoice(const CMissingResources& dialog, CDravikDoc& doc, Workspace* frame)
{
    if (dialog.m_dataNames.empty())
        return;
    // Choosing to go without a data file counts as a choice too: the replacement is marked as
    // taken with an empty name.
    if (!dialog.m_chosenDataFile.empty() || dialog.m_noDataFile) {
        doc.DesignItems.replacementTaken = true;
        doc.DesignItems.replacementDataFile = dialog.m_chosenDataFile;
        doc.DataSettings.dataFileName = dialog.m_chosenDataFile;
    }
    if (frame && !dialog.m_chosenDataFile.empty())
        frame->m_DataState.missingDataFileReplacement = dialog.m_chosenDataFile;
}

}  // namespace

bool AskMissingResources(CDravikDoc& doc, const CString& designPath)
{
    Workspace* frame = GetWorkspace();
    const MissingResourcesDialog kind = ChooseMissingResourcesDialog(doc);
    std::unique_ptr<CMissingResources> dialog = MakeDialog(kind, GetMainFrame());
    // Has to be copied before FillInputs, which clears the document's list; after Cancel this copy
    // goes back.
    const CStringArray exclusions = doc.ResourceSubstitutions;
    FillInputs(*dialog, doc, kind, designPath);
    // Cleared before the dialog runs, so a replacement from an earlier question does not survive a
    // Cancel.
    if (kind == MissingResourcesDialog::Data && frame)
        frame->m_DataState.missingDataFileReplacement.clear();
    const bool changed = dialog->DoModal() == IDOK;
    if (dialog->Sections() & CMissingResources::kImages)
        doc.ResourceSubstitutions = changed ? dialog->m_exclusions : exclusions;
    if (changed) {
        doc.DataState.dataMissingAtLoad = false;
        if (dialog->Sections() & CMissingResources::kData)
            TakeDataChoice(*dialog, doc, frame);
    }
    return changed;
}
