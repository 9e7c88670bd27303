// The rich-text control's readers on arbitrary bytes: the native stream and
// RTF readers may refuse them, never crash; what they accept is written
// again and, after one more pass, reads back unchanged.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/richedit/RichNativeStreamReader.h"
#include "platform/richedit/RichNativeStreamWriter.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

namespace {

template <typename Read, typename Write>
void CheckSettles(const platform::RichDocument& accepted, Read read, Write write)
{
    const auto once = read(write(accepted));
    if (!once)
        std::abort();
    const auto twice = read(write(*once));
    if (!twice || !(*twice == *once))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const auto readNative = [](const std::vector<uint8_t>& b) { return platform::ReadRichNativeStream(b); };
    const auto readRtf = [](const std::vector<uint8_t>& b) { return platform::ReadRtf(b); };
    if (const auto doc = platform::ReadRichNativeStream(bytes))
        CheckSettles(*doc, readNative, platform::WriteRichNativeStream);
    if (const auto doc = platform::ReadRtf(bytes))
        CheckSettles(*doc, readRtf, platform::WriteRtf);
    return 0;
}
