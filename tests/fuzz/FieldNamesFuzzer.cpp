// The first line of a field-names file (".ini", ".hdr") as the data import
// dialog takes it: split at the first separator it holds into trimmed
// names of at most 67 characters. Never a crash; no name is empty or
// longer, and a name cut is reported.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dataui/ImportFieldNamesFile.h"
#include "platform/text/CodePage.h"

namespace {

constexpr size_t kFieldNamesFuzzLongest = 67;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bytes = bytes.substr(0, bytes.find('\n'));
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    const ImportedFieldNames imported = SplitFieldNamesLine(platform::AnsiToUtf16(bytes));
    bool cut = false;
    for (const CString& name : imported.names) {
        if (name.empty() || name.size() > kFieldNamesFuzzLongest)
            std::abort();
        cut = cut || name.size() == kFieldNamesFuzzLongest;
    }
    if (!imported.firstCut.empty() && !cut)
        std::abort();  // a cut reported, none made
    return 0;
}
