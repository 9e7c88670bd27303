/*
 * Hands out the program's name and its TORVANIS_VERSION text as views.
 */
#include "version.h"

namespace torvanis {

std::string_view ProgramName() { return "Torvanis"; }

std::string_view ProgramVersion() { return TORVANIS_VERSION; }

}  // namespace torvanis
