#include "resources/LoadOrCompileResourceSet.h"

#include <optional>

#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "resources/CompiledResourceSet.h"

void LoadOrCompileResourceSet(OrvexDoc_struct& doc, std::u16string_view sourcePath)
{
    doc.StateFlags |= kDocCompilingResourceSet;
    const std::optional<platform::FileTimes> source = platform::GetFileTimes(sourcePath);
    // TODO(resources): a missing source reports 5050 once the source opener
    // exists; until then the document keeps its defaults, as before.
    if (source && !ReadCompiledResourceSet(doc, source->modified)) {
        // TODO(resources): parse the source (statement lexer and parser),
        // resolve the PDE records, then WriteCompiledResourceSet with the
        // source time; the paper default, the printer switches, the default
        // printer fonts and the ROTATE FONTS turn follow the parse.
    }
    doc.StateFlags &= ~kDocCompilingResourceSet;
}
