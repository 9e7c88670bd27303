#pragma once
// The file of a TrueType or OpenType face embedded in a document, kept open
// so that the document can embed only the glyphs its pages use when it is
// written.
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct hb_blob_t;

namespace pdfmodule {

class FontProgram {
public:
    // Nothing when the file cannot be read or holds no such face.
    static std::unique_ptr<FontProgram> Open(const std::string& path, int index);
    ~FontProgram();
    FontProgram(const FontProgram&) = delete;
    FontProgram& operator=(const FontProgram&) = delete;

    unsigned GlyphCount() const { return glyphCount_; }
    // The file as it stands (a collection stays a collection).
    std::string_view Whole() const;

    struct Subset {
        std::vector<unsigned char> bytes;
        std::set<unsigned> glyphs;  // the glyphs the subset holds, at their ids in the face
    };
    // The face with only `glyphs` (and what they are built from, and .notdef),
    // every glyph at its id in the face so that the codes drawn stay valid.
    // Nothing when the face cannot be subset.
    std::optional<Subset> MakeSubset(const std::set<unsigned>& glyphs) const;

private:
    FontProgram(hb_blob_t* blob, int index, unsigned glyphCount);

    hb_blob_t* blob_;
    int index_;
    unsigned glyphCount_;
};

// The six capital letters that mark a subset's name, the same for the same
// face and glyphs.
std::string SubsetTag(std::string_view name, const std::set<unsigned>& glyphs);

}  // namespace pdfmodule
