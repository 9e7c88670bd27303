#pragma once

// The question whether to go on without a file that was not found.

#include <string_view>

#include "platform/text/CString.h"

// The button value of Yes to All.
inline constexpr int kFileNotFoundYesToAll = 100;

// Message 61263 with the name, asked with Yes, No and Yes to All; `text`
// receives the question. IDYES, IDNO or kFileNotFoundYesToAll (IDNO when
// the box is closed).
int AskFileNotFoundContinue(std::u16string_view name, CString& text);
