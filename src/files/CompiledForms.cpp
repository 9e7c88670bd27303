// Compiled forms: a form saved under the name of a printer-side output kind.
// Only the design file itself is ever written; the other kinds are names.

#include "files/CompiledForms.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/FormFileNames.h"
#include "files/SaveForms.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CWaitCursor.h"

namespace {

// Option bits a compiled save clears.
constexpr uint32_t kCompiledSaveClears = (1u << 8) | (1u << 11) | (1u << 12);

CString WithKindExtension(std::u16string_view path, int kind, bool frmExtension)
{
    return SplitFileExtension(path).name
        + (frmExtension ? CString(u".FRM") : CString(CompiledFormExtensionOf(kind)));
}

}  // namespace

void SaveCompiledForm(CDC* dc, CDravikDoc& doc, std::u16string_view compiledName, std::u16string_view newName,
                      int kind, bool frmExtension, bool writeFirst, int firstKind)
{
    CWaitCursor wait;
    const CString formName = platform::ToUpper(SplitFileExtension(FileNamePart(compiledName)).name);
    const CString kept = doc.DocumentPath;
    if (writeFirst) {
        doc.DocumentPath = WithKindExtension(doc.DocumentPath, firstKind, false);
        SaveFormFile(dc, doc, nullptr, 0, formName, true, 0);
    }
    doc.DocumentPath = WithKindExtension(newName, kind, frmExtension);
    doc.DocumentOptions &= ~kCompiledSaveClears;
    SaveFormFile(dc, doc, nullptr, kind, formName, false, 0);
    doc.DocumentPath = kept;
}

void CompileFormForArchive(CDravikDoc& doc, CView* view)
{
    doc.CompiledMarker = 0;
    if (!view)
        return;
    CString name = doc.DocumentPath;
    if (name.empty())
        name = SplitFileExtension(platform::AnsiToUtf16(platform::FieldText(doc.FormName))).name + u".FSL";
    CString path = ResolveResourcePath(doc, name, 1, false).value_or(name);
    path = SplitFileExtension(path).name;
    int value = 0;
    const int kind = GetResourceKindZero(value);
    CompiledFormExtension(path, kind);
    const bool needed = doc.IsModified() || !platform::IsExistingFile(path);
    // The writer lays nothing out, so it needs no drawing context of the view.
    SaveCompiledForm(nullptr, doc, name, path, kind, value != 0, needed, kind == 1 || kind == 6 ? 1 : 0);
}
