/*
 * Builds the names and paths of design files and compiled forms from the document's path, form
 * name and folders. AssignFormFileToDocument sets DocumentPath when the file exists, and the two
 * path builders take their base name from that field; only the design path can fall back on the
 * form name when it is empty.
 */
#include "model/FormFileNames.h"

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "model/TextConversion.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/files/Path.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr size_t kFrmNameLimit = 6;
constexpr size_t kAfpNameLimit = 8;

}  // namespace

std::u16string_view CompiledFormExtensionOf(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(CompiledFormExtensions.size()))
        return {};
    const auto& entry = CompiledFormExtensions[static_cast<size_t>(kind)];
    const std::u16string_view text(entry.data(), entry.size());
    // Cuts at the first NUL of the padding, so kind 4 yields the three characters of .PS.
    return text.substr(0, text.find(u'\0'));
}

void CompiledFormExtension(CString& name, int kind)
{
    if (kind >= CompiledFrm && kind <= CompiledAfp)
        name += CompiledFormExtensionOf(kind);
}

CString AssignFormFileToDocument(const Workspace* frame, CDravikDoc& doc, std::u16string_view name)
{
    const NameAndExtension parts = SplitFileExtension(name);
    const bool jobFile = HasExtension3(name, u"HVJ");
    const CString result = jobFile || HasExtension3(name, u"DTD") ? CString(name)
                                                                  : JoinNameAndExtension(parts.name, u"DTD");
    // With a project open only the name is handed back and the document stays untouched; a null
    // frame counts as no project.
    if (frame && frame->m_ProjectOpen && !jobFile)
        return result;
    const CString path = platform::JoinPath(GetFormsFolder(doc, false), result);
    if (FileExistsState(path) != NoSuchFile) {
        doc.SetTitle(SplitFileExtension(FileNamePart(result)).name);
        doc.SetPathName(path);
        doc.DocumentPath = path;
    }
    return result;
}

CString GetDesignFilePath(const OrvexDoc_struct& doc)
{
    const CString global = GetFormsFolder(doc, true);
    // Separators are evened out and case is ignored, so two spellings of the global folder still
    // match; an empty source folder selects the local one.
    const bool fromGlobal = !doc.SourceFolder.empty()
        && platform::EqualsNoCase(platform::NormalizeSeparators(doc.SourceFolder), platform::NormalizeSeparators(global));
    const CString folder = fromGlobal ? global : GetFormsFolder(doc, false);
    const CString name = doc.DocumentPath.empty() ? ToUNICODE(platform::FieldText(doc.FormName))
                                                  : SplitFileExtension(FileNamePart(doc.DocumentPath)).name;
    return platform::JoinPath(folder, name + u".DTD");
}

CString MakeCompiledFormPath(const OrvexDoc_struct& doc, int kind, bool frmExtension)
{
    CString name = platform::ToUpper(SplitFileExtension(FileNamePart(doc.DocumentPath)).name);
    // Cut before the extension goes on: INVOICE12 becomes INVOIC for kind 2 and INVOICE1 for kind
    // 6. The limit follows the kind, even when frmExtension picks .FRM.
    if (kind == CompiledFrm)
        name.resize(std::min(name.size(), kFrmNameLimit));
    else if (kind == CompiledAfp)
        name.resize(std::min(name.size(), kAfpNameLimit));
    ForceCStringExtension(name, frmExtension ? u".FRM" : CompiledFormExtensionOf(kind));
    return platform::JoinPath(GetFormsFolder(doc, false), name);
}

int GetResourceKindZero(int& value)
{
    // The zero is the secondary value; the kind returned is 4.
    value = 0;
    return 4;
}
