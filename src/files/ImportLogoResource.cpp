#include "files/ImportLogoResource.h"

#include "model/LookupResourceName.h"
#include "files/MissingResourceAliases.h"
#include "model/CDravikDoc.h"
#include "model/CFormLogo.h"

namespace {

constexpr uint32_t kImportLogoUnusableKind = 5;

}  // namespace

CString ImportLogoResource(CDravikDoc& doc, const CString& path, uint32_t logoKind, std::u16string_view wantedName)
{
    if (logoKind == kImportLogoUnusableKind)
        return {};
    // A passing logo object enters the file in the resource set.
    CFormLogo* logo = doc.AttachLogoFile(doc.AddNewLogo(0), CString(), path, logoKind, 0, false);
    if (!logo)
        return {};
    const CString name = logo->logoName;
    doc.Fonts.resourceSetChanged = true;
    // Asked for under another name, the logo answers to that one too.
    if (!wantedName.empty() && wantedName != std::u16string_view(name)) {
        ResourceNameOrientation slot;
        if (font_record* entry = LookupResourceName(doc, name, slot, 0, true))
            AddAliasToNameEntry(doc, *entry, slot, wantedName, false);
    }
    doc.RemoveLogo(logo);
    return name;
}
