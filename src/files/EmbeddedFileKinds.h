#pragma once

// The file-kind tables that sort a form's resources into its companion
// packs and an archive's members into folders. Extensions are given without
// the dot, in any case; at most the first four characters count.

#include <string_view>

bool IsCompiledFormFile(std::u16string_view extension);
bool IsDataOrJobFile(std::u16string_view extension);
bool IsFontFile(std::u16string_view extension);
bool IsImageFile(std::u16string_view extension);
