// The rich-text control's load of arbitrary bytes, as a text box's content
// or a pasted file reaches it: a native stream, RTF, UTF-16 led by a
// byte-order mark or 8-bit text. A load that fails leaves the content as it
// was; one that succeeds can be read line by line and fetched in every
// exchange format, and the Unicode text it gives loads again as the same
// text.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/richedit/RichEditControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::RichEditControl control;
    const std::u16string before = control.Text();
    if (!control.LoadContent(std::vector<uint8_t>(data, data + size))) {
        if (control.Text() != before)
            std::abort();  // a refused load changed the content
        return 0;
    }
    for (int line = 0; line < control.LineCount(); ++line)
        if (static_cast<int>(control.LineText(line).size()) != control.LineLength(line))
            std::abort();
    for (const int format : {platform::RichEditControl::kExchangeNative, platform::RichEditControl::kExchangeRtf})
    {
        control.SetExchangeFormat(format);
        (void)control.FetchContent();
    }
    control.SetExchangeFormat(platform::RichEditControl::kExchangeUnicode);
    const std::vector<uint8_t> unicode = control.FetchContent();
    platform::RichEditControl again;
    if (!again.LoadContent(unicode) || again.Text() != control.Text())
        std::abort();  // the control's own Unicode text does not read back
    return 0;
}
