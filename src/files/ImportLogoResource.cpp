#include "files/ImportLogoResource.h"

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
    // TODO(resources): a wanted name other than the logo's becomes an alias
    // of its name-dictionary slot (AddAliasToNameEntry, not built yet).
    (void)wantedName;
    doc.RemoveLogo(logo);
    return name;
}
