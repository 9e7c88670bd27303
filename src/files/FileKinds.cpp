/*
 * Sorts a form or job file by its extension, and brings form files from elsewhere into the local
 * Forms folder. The outcome of the sorting lies in the two flags and the document's output
 * language, not in the return value.
 */
#include "files/FileKinds.h"

#include "core/FileNames.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr uint8_t kRejectedLanguage = 10;
constexpr uint8_t kFormSourceLanguage = 8;

bool KeepsFormSourceLanguage(uint8_t code)
{
    return code == 0 || code == 1 || code == 7 || code == 8 || code == 9;
}

}  // namespace

// The flags are only ever set, so the caller must clear them first. Case does not matter: "dtd"
// counts as "DTD".
bool CheckFileKind(CDravikDoc& doc, std::u16string_view name, std::u16string_view extension, bool& isJob,
                   bool& isDesign)
{
    const CString upper = platform::ToUpper(extension);
    if (upper == u"DTD") {
        isDesign = true;
    } else if (upper == u"FSL") {
        if (!KeepsFormSourceLanguage(doc.OutputLanguage))
            doc.OutputLanguage = kFormSourceLanguage;
    } else if (upper == u"HVJ") {
        isJob = true;
    } else {
        if (extension.empty())
            ReportError(doc, 17605, name);
        else
            ReportError(doc, 17604, u"DTD, HVJ, FSL, FRM", extension);
        doc.OutputLanguage = kRejectedLanguage;
    }
    return false;
}

void CopyFormToFormsFolder(CDravikDoc& doc, std::u16string_view path)
{
    const PathParts parts = SplitPath(path);
    const CString forms = GetFormsFolder(doc, false);
    // A file already in the folder would be copied onto itself, so it is left alone.
    if (platform::EqualsNoCase(platform::NormalizeSeparators(parts.folder), platform::NormalizeSeparators(forms)))
        return;
    const CString target = platform::JoinPath(forms, parts.name);
    bool retry = false;
    do {
        // Copies once, then again for as long as the call leaves `retry` set.
        FileCopy(&doc, path, target, false, retry, CopyKeepTarget);
    } while (retry);
}
