#pragma once
// Whether a QR Code call with these arguments needs the library's own
// answer: a text it encodes at once (none, or more bytes in UTF-8 than it
// leaves for later), which it may refuse.
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "platform/pdflib/PdfFunctionList.h"

template <class... Arguments>
bool QRCodeAwaitsLibrary(Arguments... arguments) {
  using Listed = std::tuple<Arguments...>;
  if constexpr (sizeof...(Arguments) == 6) {
    if constexpr (std::is_same_v<std::tuple_element_t<3, Listed>,
                                 const char16_t *>) {
      const char16_t *text = std::get<3>(Listed(arguments...));
      if (text == nullptr || *text == 0)
        return true;
      std::size_t bytes = 0;
      for (; *text != 0; ++text)
        bytes += *text < 0x80    ? 1
                 : *text < 0x800 ? 2
                 : (*text >= 0xD800 && *text < 0xE000) ? 2
                                                       : 3;
      return bytes > platform::kQRCodeBytesEncodedLater;
    }
  }
  ((void)arguments, ...);
  return false;
}
