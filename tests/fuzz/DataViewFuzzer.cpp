// "View Data File" over arbitrary bytes: the first byte chooses 8-bit or
// UTF-16 data and the delimiter made visible, the rest is the data file.
// Its first lines are read, the delimiter and control characters shown as
// the window shows them. Never a crash; at most 1,000 lines, each as long
// as the longest counted.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/ui/DataViewLines.h"
#include "dataui/CDataView.h"
#include "fuzz/FuzzHost.h"
#include "model/CDravikDoc.h"
#include "model/DataFileState.h"

namespace {

constexpr char16_t kDataViewFuzzDelimiters[] = {u',', u'\t', u'\f', u'\x1f'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    if (size < 1)
        return 0;
    environment.WriteFile("view.csv", std::span<const uint8_t>(data + 1, size - 1));
    const std::unique_ptr<CDravikDoc> doc = environment.NewDocument();
    DataFrameState frame;
    frame.dataFolder = environment.PathOf("");
    frame.unicodeData = (data[0] & 1) != 0;
    DataViewLines view;
    try {
        if (!ReadDataBuffer(*doc, frame, u"view.csv", view))
            return 0;
    } catch (const FuzzProgramEnd&) {
        return 0;
    }
    if (view.lines.size() > kDataViewMaxLines)
        std::abort();
    ShowControlCharacters(view.lines, kDataViewFuzzDelimiters[(data[0] >> 1) & 3]);
    for (const CString& line : view.lines)
        (void)EscapedDataLine(line);
    return 0;
}
