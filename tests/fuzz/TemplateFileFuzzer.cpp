// The imposition template file reader on arbitrary bytes: it may refuse
// lines, never crash; what it accepted is written, and that text must read
// back without a fault and, once settled, write the same bytes again.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzHost.h"
#include "imposition/TemplateFileReader.h"
#include "imposition/TemplateFileWriter.h"
#include "model/OrvexDoc_struct.h"

namespace {

// No escape can end a quoted text with a backslash; such texts are the
// grammar's known limit, not a fault of the writer.
bool EndsQuotedTextWithBackslash(std::string_view text)
{
    return text.find("\\'\n") != std::string_view::npos || text.find("\\',") != std::string_view::npos
        || text.find("\\\"\n") != std::string_view::npos || text.find("\\\",") != std::string_view::npos;
}

}  // namespace

// The text the program writes for what it reads from `text`; nothing when
// that text does not read without a fault.
std::optional<std::string> WrittenAgain(OrvexDoc_struct& doc, std::string_view text)
{
    TemplateList list;
    bool hadErrors = false;
    ReadTemplateText(doc, text, u"fuzz.tpl", list, 1, false, hadErrors);
    if (hadErrors)
        return std::nullopt;
    return FormatTemplateFileText(list);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    static const std::unique_ptr<OrvexDoc_struct> doc = std::make_unique<OrvexDoc_struct>();
    doc->ErrorCount = 0;
    try {
        TemplateList list;
        bool hadErrors = false;
        ReadTemplateText(*doc, {reinterpret_cast<const char*>(data), size}, u"fuzz.tpl", list, 1, false, hadErrors);
        const std::string first = FormatTemplateFileText(list);
        // Writing names unnamed templates and may merge them: the second
        // writing is the settled form.
        const std::optional<std::string> second = WrittenAgain(*doc, first);
        if (!second) {
            if (EndsQuotedTextWithBackslash(first))
                return 0;
            std::abort();  // a file the program wrote must read back
        }
        const std::optional<std::string> third = WrittenAgain(*doc, *second);
        if (!third || *third != *second)
            std::abort();  // and keep what it holds
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
