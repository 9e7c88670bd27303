/*
 * Collects the resources a document lacks and lets the user settle them. AddMissingResource builds
 * the document's list; ResolveMissingResources picks a dialog from the kinds listed, fills it,
 * runs it modally and writes the answer back to the document and the frame. Both sides share
 * ResourceSubstitutions: adding consults it so that logos and images already decided are not
 * listed, while a dialog with an image section takes the list over and returns it edited, or has
 * it restored on cancel.
 */
#include "files/MissingResources.h"

#include <memory>

#include "app/CMainFrame.h"
#include "core/ProjectFolders.h"
#include "files/CMissingResources.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

bool SameName(int32_t kind, std::u16string_view a, std::u16string_view b)
{
    // Case counts for fonts and logos, so "Body" and "BODY" are two fonts; other kinds ignore
    // case.
    if (kind == kMissingFont || kind == kMissingLogo)
        return a == b;
    return platform::EqualsNoCase(a, b);
}

}  // namespace

// True means the resource is listed, now or before, or is covered by a substitution; false comes
// only from an exclusion. The list is searched first, so a name already in it gives true even if
// it is excluded.
bool AddMissingResource(OrvexDoc_struct& doc, CMainFrame* frame, const s_MissingResources& entry)
{
    const CString name = platform::FieldText(entry.name);
    for (int i = 0; i < doc.MissingResources.GetSize(); ++i) {
        const s_MissingResources& listed = doc.MissingResources[i];
        if (listed.kind == entry.kind && SameName(entry.kind, platform::FieldText(listed.name), name))
            return true;
    }
    if (entry.kind == kMissingLogo || entry.kind == kMissingImage) {
        // ResourceSubstitutions holds two forms: "SEAL" says the name is substituted, "[SEAL]"
        // that it is excluded. Whichever stands first in the list decides.
        const CString excluded = platform::Format(u"[%s]", name);
        for (const CString& substitution : doc.ResourceSubstitutions) {
            if (platform::EqualsNoCase(substitution, name)) {
                if (frame)
                    frame->m_SubstitutionApplied = true;
                return true;
            }
            if (platform::EqualsNoCase(substitution, excluded))
                return false;
        }
    }
    doc.MissingResources.Add(entry);
    return true;
}

// A specialised dialog is chosen only when one group alone is present. Logos and images form a
// single group, so two logos and an image give Images, while a font and an image give Combined. An
// empty list also gives Combined.
MissingResourcesDialog ChooseMissingResourcesDialog(const OrvexDoc_struct& doc)
{
    int fonts = 0;
    int images = 0;
    int data = 0;
    for (int i = 0; i < doc.MissingResources.GetSize(); ++i) {
        switch (doc.MissingResources[i].kind) {
        case kMissingFont: ++fonts; break;
        case kMissingLogo:
        case kMissingImage: ++images; break;
        case kMissingDataFile: ++data; break;
        default: break;
        }
    }
    if (fonts > 0 && images == 0 && data == 0)
        return MissingResourcesDialog::Fonts;
    if (images > 0 && fonts == 0 && data == 0)
        return MissingResourcesDialog::Images;
    if (data > 0 && fonts == 0 && images == 0)
        return MissingResourcesDialog::Data;
    return MissingResourcesDialog::Combined;
}

namespace {

std::unique_ptr<CMissingResources> MakeDialog(MissingResourcesDialog kind, CWnd* parent)
{
    switch (kind) {
    case MissingResourcesDialog::Fonts: return std::make_unique<CMissingResourcesFonts>(parent);
    case MissingResourcesDialog::Images: return std::make_unique<CMissingResourcesImages>(parent);
    case MissingResourcesDialog::Data: return std::make_unique<CMissingResourcesData>(parent);
    case MissingResourcesDialog::Combined: break;
    }
    // The base class itself serves as the combined dialog.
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
    // The combined dialog spans several folders, so it gets an empty text instead of one of them.
    return {};
}

void FillInputs(CMissingResources& dialog, CDravikDoc& doc, MissingResourcesDialog kind, const CString& designPath)
{
    dialog.m_doc = &doc;
    dialog.m_frame = GetMainFrame();
    dialog.m_designName = platform::PathFileName(designPath);
    dialog.m_resourceSetName = platform::FieldText(doc.ResourceSetName);
    dialog.m_missingFrom = MissingFrom(doc, kind);
    for (int i = 0; i < doc.MissingResources.GetSize(); ++i) {
        const s_MissingResources& entry = doc.MissingResources[i];
        const CString name = platform::FieldText(entry.name);
        switch (entry.kind) {
        case kMissingFont: dialog.m_fontNames.push_back(name); break;
        case kMissingLogo: dialog.m_logoNames.push_back(name); break;
        case kMissingImage:
            // Names and kinds are parallel lists, where entry n of one belongs to entry n of the
            // other, so they must grow together.
            dialog.m_imageNames.push_back(name);
            dialog.m_imageKinds.push_back(entry.imageKind);
            break;
        case kMissingDataFile: dialog.m_dataNames.push_back(name); break;
        default: break;
        }
    }
    // TODO(resources): the substitute boxes offer the resource set's font
    // family members, logo families and graphic names.
    if (dialog.Sections() & CMissingResources::kImages) {
        // The dialog takes over the list and the document's own is emptied, so the caller must
        // have kept a copy before this call to be able to restore it.
        dialog.m_exclusions = doc.ResourceSubstitutions;
        doc.ResourceSubstitutions.clear();
    }
}

// The data file chosen (or dropped) is the one the next read takes.
void TakeDataChoice(const CMissingResources& dialog, CDravikDoc& doc, CMainFrame* frame)
{
    if (dialog.m_dataNames.empty())
        return;
    // m_noDataFile without a chosen file counts as an answer too: the replacement is marked as
    // taken with an empty name. With neither, the document's settings stay as they are.
    if (!dialog.m_chosenDataFile.empty() || dialog.m_noDataFile) {
        doc.DesignItems.replacementTaken = true;
        doc.DesignItems.replacementDataFile = dialog.m_chosenDataFile;
        doc.DataSettings.dataFileName = dialog.m_chosenDataFile;
    }
    // The frame keeps only a real file name; going on without data leaves its value alone.
    if (frame && !dialog.m_chosenDataFile.empty())
        frame->m_DataState.missingDataFileReplacement = dialog.m_chosenDataFile;
}

}  // namespace

bool ResolveMissingResources(CDravikDoc& doc, CMainFrame* frame, int /*count*/, const CString& designPath)
{
    const MissingResourcesDialog kind = ChooseMissingResourcesDialog(doc);
    std::unique_ptr<CMissingResources> dialog = MakeDialog(kind, frame);
    // Copied before FillInputs, which may empty the document's list.
    const CStringArray exclusions = doc.ResourceSubstitutions;
    FillInputs(*dialog, doc, kind, designPath);
    // A replacement left from an earlier data choice is dropped before asking, so a cancel does
    // not leave it in force.
    if (kind == MissingResourcesDialog::Data && frame)
        frame->m_DataState.missingDataFileReplacement.clear();
    const bool changed = dialog->DoModal() == IDOK;
    // OK stores the list as edited in the dialog and cancel puts the saved copy back. A dialog
    // without the image section never took the list, so nothing is written.
    if (dialog->Sections() & CMissingResources::kImages)
        doc.ResourceSubstitutions = changed ? dialog->m_exclusions : exclusions;
    if (changed) {
        doc.DataState.dataMissingAtLoad = false;
        if (dialog->Sections() & CMissingResources::kData)
            TakeDataChoice(*dialog, doc, frame);
    }
    // Reached on OK and on cancel alike, after the dialog's answers have been copied out.
    doc.DeleteAllObjects(false);
    if (frame)
        frame->m_MissingResourcesDeclined = !changed;
    // TODO(resources): on a change the document's font replacements are
    // emptied once it keeps them.
    return changed;
}
