/*
 * Gives callers the program's name and version as non-owning views.
 */
#pragma once

#include <string_view>

namespace torvanis {

std::string_view ProgramName();
std::string_view ProgramVersion();

}  // namespace torvanis
