#pragma once

// Text between UTF-16 and 8-bit forms: through the ANSI code page, as
// UTF-8, or byte for byte. Every routine returns its own text, so a result
// stays valid for as long as the caller keeps it.
//
// `size` counts characters including a terminator, as the fixed fields the
// results go into do: at most size - 1 characters (or bytes) are kept.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

inline constexpr size_t kNoSizeLimit = static_cast<size_t>(-1);

// UTF-16 to 8-bit text in the ANSI code page.
std::string ToASCII(std::u16string_view text);
// UTF-8 to UTF-16.
CString ToUNICODE(std::string_view text);

// The low byte of each character.
std::string NarrowFromWideTruncating(std::u16string_view text, size_t size = kNoSizeLimit);
// Each byte widened to 0-255.
CString WideFromNarrowWidening(std::string_view text, size_t size = kNoSizeLimit);
// UTF-8 to UTF-16; a cut never splits a surrogate pair.
CString WideFromUtf8(std::string_view text, size_t size = kNoSizeLimit);

// Through the ANSI code page while the document's TextCodePageSwitch is
// set, else byte for byte.
std::string NarrowFromWideForDocument(const OrvexDoc_struct& doc, std::u16string_view text,
                                      size_t size = kNoSizeLimit);
// As UTF-8 while the document's TextCodePageSwitch is set, else byte for byte.
CString WideFromNarrowForDocument(const OrvexDoc_struct& doc, std::string_view text, size_t size = kNoSizeLimit);

// A character above 255 at an index from first to last inclusive.
bool HasNonByteCharacters(size_t first, size_t last, std::u16string_view text);
