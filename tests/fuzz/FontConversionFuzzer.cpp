// Font and logo files loaded into the conversion slots (with a font
// information file beside them taken from the same bytes), logo texts split
// between two fonts, and the coated and uncoated colour lists. None may
// crash or read past its input; a split logo text never grows past its room.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "colours/PredefinedColours.h"
#include "fonts/FontConversionLoad.h"
#include "fuzz/FuzzHost.h"
#include "model/OrvexDoc_struct.h"

namespace {

OrvexDoc_struct& ConversionReportingDocument()
{
    static const std::unique_ptr<OrvexDoc_struct> doc = std::make_unique<OrvexDoc_struct>();
    doc->ErrorCount = 0;
    return *doc;
}

void CheckLogoTextRoom(const FontConversion& conversion)
{
    for (const FontConversionSlot& slot : conversion.slots)
        if (slot.logoText.size() > kSlotLogoTextBytes)
            std::abort();
    if (conversion.logoText.size() > kSlotLogoTextBytes)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    static FontConversion conversion;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        conversion.Reset();
        // The bytes as the font and, from the first line on, as its .AUX file.
        const CString font = environment.WriteFile("fuzz.fnt", std::span<const uint8_t>(data, size));
        environment.WriteFile("fuzz.AUX", std::span<const uint8_t>(data, size));
        CString path = font;
        LoadFontOrLogoFile(conversion, ConversionReportingDocument(), path, {});
        CheckLogoTextRoom(conversion);
        conversion.SplitLogoText(bytes);
        conversion.BuildLogoText();
        CheckLogoTextRoom(conversion);
        ParseColourList(bytes);
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
