#include "platform/fonts/FontSubstitutes.h"

#include <array>
#include <string>

namespace platform {
namespace {

struct Substitute {
  std::string_view face;    // compact form: lower case, no blanks or hyphens
  std::string_view family;  // fontconfig family name
};

// Keys must already be in the form Compact produces; a capital, blank, hyphen or underscore in one
// would make its row unreachable.
constexpr std::array kSubstitutes{
    Substitute{"arial", "Liberation Sans"},
    Substitute{"arialnarrow", "Liberation Sans Narrow"},
    Substitute{"timesnewroman", "Liberation Serif"},
    Substitute{"couriernew", "Liberation Mono"},
    // Dialog faces of the old user interface: any sans of the same proportions.
    Substitute{"mssansserif", "Liberation Sans"},
    Substitute{"microsoftsansserif", "Liberation Sans"},
    Substitute{"mssans", "Liberation Sans"},
    Substitute{"helvetica", "Nimbus Sans"},
    Substitute{"helveticanarrow", "Nimbus Sans Narrow"},
    Substitute{"times", "Nimbus Roman"},
    Substitute{"timesroman", "Nimbus Roman"},
    Substitute{"courier", "Nimbus Mono PS"},
    Substitute{"symbol", "Standard Symbols PS"},
    Substitute{"zapfdingbats", "D050000L"},
    Substitute{"itczapfdingbats", "D050000L"},
    Substitute{"palatino", "P052"},
    Substitute{"bookman", "URW Bookman"},
    Substitute{"avantgarde", "URW Gothic"},
    Substitute{"newcenturyschoolbook", "C059"},
    Substitute{"zapfchancery", "Z003"},
};

std::string Compact(std::string_view face) {
  std::string out;
  out.reserve(face.size());
  for (const char c : face) {
    if (c == ' ' || c == '-' || c == '_') continue;
    // Only ASCII capitals are folded; the bytes of other UTF-8 characters pass unchanged.
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

}  // namespace

std::optional<std::string_view> SubstituteFamily(std::string_view face) {
  const std::string key = Compact(face);
  for (const Substitute& row : kSubstitutes) {
    // The whole key has to match: "arialbold" finds no row. The view returned points into a string
    // literal, so it outlives the call.
    if (row.face == key) return row.family;
  }
  return std::nullopt;
}

}  // namespace platform
