/*
 * Reads back the integer a FormatArg keeps in 64 bits, and widens single 8-bit characters.
 */
#include "platform/text/FormatArg.h"

#include "platform/text/CodePage.h"

namespace platform {

char16_t WidenAnsiCharacter(char c)
{
    const std::u16string wide = AnsiToUtf16(std::string_view(&c, 1));
    return wide.empty() ? u'\0' : wide.front();
}

std::int64_t FormatArg::signedValue() const { return static_cast<std::int64_t>(integer_); }

std::uint64_t FormatArg::unsignedValue() const
{
    // An int of -1 is masked to 4294967295; eight-byte values skip the mask, since shifting by 64
    // is undefined.
    if (kind_ != FormatArgKind::SignedInteger || byteSize_ >= sizeof(std::uint64_t))
        return integer_;
    return integer_ & ((std::uint64_t{1} << (byteSize_ * 8)) - 1);
}

}  // namespace platform
