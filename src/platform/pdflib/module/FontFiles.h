#pragma once
// Where the font files named by the library's callers are found.
#include <optional>
#include <string>

namespace pdfmodule {

struct FontFile {
    std::string path;
    int index = 0;  // face within a collection
    bool type1 = false;
    bool exact = false;  // the face asked for or its metric twin, not some other family
};

// A TrueType font name as callers give it: the face name, optionally followed
// by " [Bold]", " [Italic]" or " [BoldItalic]" and by " {code page}".
struct TrueTypeName {
    std::u16string face;
    bool bold = false;
    bool italic = false;
};
TrueTypeName ParseTrueTypeName(const std::u16string& name);

// The installed file of a face, through the platform's font resolver (which
// also gives the metric twins of faces that are not installed, and some other
// family, not exact, for a face it does not know); nothing for an empty name.
std::optional<FontFile> ResolveFontFile(const std::u16string& face, bool bold, bool italic);

// The outline file beside a Type 1 metrics file (.pfm or .afm): the same name
// with .pfb, .pfa or .t1, in either case.
std::optional<std::string> Type1OutlineFor(const std::string& metricsPath);

}  // namespace pdfmodule
