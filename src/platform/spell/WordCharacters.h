#pragma once

namespace platform {

// The system's letter-or-digit test, over all of UTF-16 (not only ASCII).
bool IsLetterOrDigit(char16_t ch);
bool IsLetter(char16_t ch);

}  // namespace platform
