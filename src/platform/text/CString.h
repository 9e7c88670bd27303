#pragma once

// The framework's string types as the program uses them: UTF-16 text.

#include <string>
#include <vector>

using CString = std::u16string;
using CStringArray = std::vector<CString>;
