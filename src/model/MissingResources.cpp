/*
 * Collects the resources a loading form could not find and settles them with the user.
 * AddMissingResource fills the document's list, leaving out repeats and names the substitution
 * list covers. ResolveMissingResources then runs the dialog and clears the document's objects for
 * another read. The frame carries the outcome flags and the list of imported image files, and most
 * functions here also work without a frame.
 */
#include "model/MissingResources.h"

#include <memory>

#include "workspace/Workspace.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

bool SameName(int32_t kind, std::u16string_view a, std::u16string_view b)
{
    if (kind == kMissingFont || kind == kMissingLogo)
        return a == b;
    return platform::EqualsNoCase(a, b);
}

}  // namespace

bool AddMissingResource(OrvexDoc_struct& doc, Workspace* frame, const s_MissingResources& entry)
{
    const CString name = platform::FieldText(entry.name);
    for (int i = 0; i < doc.MissingResources.GetSize(); ++i) {
        const s_MissingResources& listed = doc.MissingResources[i];
        if (listed.kind == entry.kind && SameName(entry.kind, platform::FieldText(listed.name), name))
            return true;
    }
    // Fonts and data files skip the substitution list. For a logo named LOGO1, an entry LOGO1
    // gives true without listing it, [LOGO1] gives false, and whichever comes first in the list
    // decides.
    if (entry.kind == kMissingLogo || entry.kind == kMissingImage) {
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
    // Each single dialog needs the other two counts to be zero, so the order of these tests does
    // not matter. Logos and images share one count. A mixed list, or one with nothing counted,
    // gets the combined dialog.
    if (fonts > 0 && images == 0 && data == 0)
        return MissingResourcesDialog::Fonts;
    if (images > 0 && fonts == 0 && data == 0)
        return MissingResourcesDialog::Images;
    if (data > 0 && fonts == 0 && images == 0)
        return MissingResourcesDialog::Data;
    return MissingResourcesDialog::Combined;
}

bool ResolveMissingResources(CDravikDoc& doc, Workspace* frame, int /*count*/, const CString& designPath)
{
    // The dialog runs before the objects are deleted. Without a frame nothing is asked and the
    // result is false, but the objects still go.
    const bool changed = frame && frame->Windows().AskMissingResources(doc, designPath);
    doc.DeleteAllObjects(false);
    if (frame)
        frame->m_MissingResourcesDeclined = !changed;
    // The font replacements chosen are kept: the read that follows does not
    // fill them again (no design-file item holds them), so emptying them here
    // would drop the choices just made.
    return changed;
}

void NoteImportedImage(Workspace& frame, const CString& name, const CString& path)
{
    if (!FindImportedImage(&frame, name))
        frame.m_ImportedImageNames.emplace_back(name, path);
}

const CString* FindImportedImage(const Workspace* frame, std::u16string_view name)
{
    if (!frame)
        return nullptr;
    // The pointer returned leads into the frame's own list, so use it before that list changes.
    for (const auto& [missing, path] : frame->m_ImportedImageNames)
        if (platform::EqualsNoCase(missing, name))
            return &path;
    return nullptr;
}
