#pragma once

// FORMAT's picture: '#' and '@' digit places, ',' and '.' marks, '+' and
// '-' signs, any other character a literal. Decimals beyond the picture's
// are cut, not rounded; digits beyond its places are dropped.

#include <string_view>

#include "platform/text/CString.h"

CString FormatNumberPicture(std::u16string_view value, std::u16string_view picture);
