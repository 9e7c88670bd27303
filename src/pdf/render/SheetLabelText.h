#pragma once
// The text of a sheet label: the job's label text with the sheet number in
// place of its first run of '#'.
#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

// The number goes where the first run of '#' stands, padded with zeros to
// the run's length; a text without '#' gets it appended. The text is taken
// as it stands: a '%' in it is an ordinary character.
CString MakeNumberFormat(std::u16string_view text, uint32_t number);
