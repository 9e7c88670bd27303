#include "resources/LoadOrCompileResourceSet.h"

#include <cerrno>
#include <optional>
#include <string>

#include "core/FileExceptionMessages.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "resources/CompiledResourceSet.h"
#include "resources/DefaultPrinterFonts.h"
#include "resources/ParseEnvironment.h"
#include "resources/PrinterAndLanguage.h"

void LoadOrCompileResourceSet(OrvexDoc_struct& doc, std::u16string_view sourcePath)
{
    doc.StateFlags |= kDocCompilingResourceSet;
    const std::optional<CString> source = platform::FindExistingPathNoCase(sourcePath);
    const std::optional<platform::FileTimes> times =
        source ? platform::GetFileTimes(*source) : std::optional<platform::FileTimes>{};
    // TODO(resources): a missing source reports 5050 once the source opener
    // exists; until then the document keeps its defaults, as before.
    ResetResourceSetDefaults(doc);
    const int64_t sourceTime = times ? times->modified : 0;
    if (times && !ReadCompiledResourceSet(doc, sourceTime)) {
        if (const std::optional<std::string> text = platform::ReadFileBytes(*source)) {
            // TODO(resources): the page definitions resolved after the
            // parse, the paper default, the printer switches and the ROTATE
            // FONTS turn.
            ResetResourceSetDefaults(doc);
            ParseEnvironment(doc, *text);
            FinishLanguageAndPrinter(doc);
            DefineDefaultPrinterFonts(doc);
            WriteCompiledResourceSet(doc, sourceTime);
        } else {
            ShowFileExceptionMessage(&doc, CFileException::FromErrno(errno, *source), *source);
        }
    }
    doc.StateFlags &= ~kDocCompilingResourceSet;
}
