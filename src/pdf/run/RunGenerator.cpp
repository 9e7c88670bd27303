/*
 * Gives a run its generator or, when the library cannot serve it, a stop message and null, so a
 * caller must test the pointer first.
 */
#include "pdf/run/RunGenerator.h"

#include <array>

#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "pdf/run/PdfLibraryPath.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kMissingLibraryMessage = 61271;

CString LibraryFileNameOf(const CString& path)
{
    // Either slash ends the folder part: "a/b\\c.dll" gives "c.dll", and a path without one is
    // returned whole.
    const size_t slash = path.find_last_of(u"/\\");
    return slash == CString::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::unique_ptr<CPDFGenerator> CreateRunGenerator(Workspace& workspace, OrvexDoc_struct& doc)
{
    const CString path = FindPDFLibraryPath(workspace.PDFLibraryPath, PdfLibrarySystemFolders(),
                                            workspace.ProgramFileFolder);
    auto generator = std::make_unique<CPDFGenerator>(platform::Utf16ToUtf8(path), doc);
    // Both checks are asked of the built generator, so it exists before the library is known to be
    // usable; on failure the unique_ptr destroys it on return.
    if (generator->IsLibraryComplete() && generator->LibraryInstance() > 0)
        return generator;
    const CString name = LibraryFileNameOf(path);
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(name)};
    ShowOkBox(FormatMessageText(kMissingLibraryMessage, args), CString(), platform::MessageIcon::Stop);
    return nullptr;
}
