// Embedded faces written as subsets of the glyphs the document draws.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "platform/pdflib/module/Document.h"
#include "platform/pdflib/module/GlyphUnicodeMap.h"

namespace pdfmodule {

namespace {
// What one face's dictionaries and streams become, made before MuPDF is
// called.
struct FaceWriting {
    // A view, not a copy: whoever fills it keeps the bytes alive until WriteFace returns.
    std::string_view program;
    std::string type0Name;
    std::string descendantName;
    std::vector<std::pair<unsigned, int>> widths;  // glyph, thousandths of an em; by glyph
    // Borrowed from the face. When it is set, widths is ignored.
    pdf_obj* keptWidths = nullptr;                 // else this array
    std::string toUnicode;
    std::vector<unsigned char> cidSet;  // empty: none
};

// The result is borrowed from the font's dictionary, so callers don't drop it.
pdf_obj* SubsetDescendant(fz_context* ctx, pdf_obj* font)
{
    return pdf_array_get(ctx, pdf_dict_get(ctx, font, PDF_NAME(DescendantFonts)), 0);
}

// Replaces the stream's contents and keeps its object, so references to it still hold. The 0 tells
// MuPDF the data is not encoded, and it then removes the old Filter entry, which would no longer
// fit the bytes.
void UpdateStream(fz_context* ctx, pdf_document* pdf, pdf_obj* stream, const void* data, size_t length)
{
    fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, static_cast<const unsigned char*>(data), length);
    fz_try(ctx) { pdf_update_stream(ctx, pdf, stream, buffer, 0); }
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
}

// The W array: each run of consecutive glyphs as its first id and widths.
pdf_obj* NewWidthsArray(fz_context* ctx, pdf_document* pdf, const std::vector<std::pair<unsigned, int>>& widths)
{
    // The caller owns the array returned and drops it; on an error it is dropped here.
    pdf_obj* array = pdf_new_array(ctx, pdf, 16);
    fz_try(ctx)
    {
        pdf_obj* run = nullptr;
        unsigned next = 0;
        for (const auto& [glyph, width] : widths) {
            // Needs the glyphs in ascending order. Widths 500 and 600 for glyphs 3 and 4 and 250
            // for glyph 7 give [3 [500 600] 7 [250]]. The null test opens the first run even for
            // glyph 0, which equals the starting value of next.
            if (run == nullptr || glyph != next) {
                pdf_array_push_int(ctx, array, glyph);
                run = pdf_array_push_array(ctx, array, 8);
            }
            pdf_array_push_int(ctx, run, width);
            next = glyph + 1;
        }
    }
    fz_catch(ctx)
    {
        pdf_drop_obj(ctx, array);
        fz_rethrow(ctx);
    }
    return array;
}

// An indirect W array is replaced under its own object number, so the reference in the dictionary
// stays as it is; a direct one is replaced in the dictionary. Either way the old array is not
// edited, which lets a face hold on to it as its whole widths.
void PutWidths(fz_context* ctx, pdf_document* pdf, pdf_obj* descendant, pdf_obj* widths)
{
    pdf_obj* existing = pdf_dict_get(ctx, descendant, PDF_NAME(W));
    if (pdf_is_indirect(ctx, existing))
        pdf_update_object(ctx, pdf, pdf_to_num(ctx, existing), widths);
    else
        pdf_dict_put(ctx, descendant, PDF_NAME(W), widths);
}

// Runs inside MuContext::Try.
void WriteFace(fz_context* ctx, pdf_document* pdf, pdf_obj* font, const FaceWriting& writing)
{
    pdf_obj* descendant = SubsetDescendant(ctx, font);
    pdf_obj* descriptor = pdf_dict_get(ctx, descendant, PDF_NAME(FontDescriptor));
    pdf_obj* file = pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile2));
    if (file == nullptr)
        file = pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile3));
    // Checked before anything is changed: a font with no embedded file keeps its names and widths,
    // and the call still counts as a success.
    if (!pdf_is_stream(ctx, file))
        return;
    UpdateStream(ctx, pdf, file, writing.program.data(), writing.program.size());
    // The length of the program before any compression, so it has to follow each change of the
    // program.
    pdf_dict_put_int(ctx, file, PDF_NAME(Length1), static_cast<int64_t>(writing.program.size()));

    pdf_dict_put_name(ctx, font, PDF_NAME(BaseFont), writing.type0Name.c_str());
    pdf_dict_put_name(ctx, descendant, PDF_NAME(BaseFont), writing.descendantName.c_str());
    pdf_dict_put_name(ctx, descriptor, PDF_NAME(FontName), writing.type0Name.c_str());
    // Codes are glyph ids, whole face or subset.
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, descendant, PDF_NAME(Subtype)), PDF_NAME(CIDFontType2)))
        pdf_dict_put(ctx, descendant, PDF_NAME(CIDToGIDMap), PDF_NAME(Identity));

    if (writing.keptWidths != nullptr) {
        PutWidths(ctx, pdf, descendant, writing.keptWidths);
    } else {
        // The document takes its own reference to the array, so the one made here is dropped
        // whether or not the call fails.
        pdf_obj* widths = NewWidthsArray(ctx, pdf, writing.widths);
        fz_try(ctx) { PutWidths(ctx, pdf, descendant, widths); }
        fz_always(ctx) { pdf_drop_obj(ctx, widths); }
        fz_catch(ctx) { fz_rethrow(ctx); }
    }

    // An existing map is rewritten, but none is added, and empty text leaves the old map in place.
    pdf_obj* toUnicode = pdf_dict_get(ctx, font, PDF_NAME(ToUnicode));
    if (pdf_is_stream(ctx, toUnicode) && !writing.toUnicode.empty())
        UpdateStream(ctx, pdf, toUnicode, writing.toUnicode.data(), writing.toUnicode.size());

    // Writing the whole face after a subset has to remove the set, or it would go on listing the
    // subset's glyphs alone.
    if (writing.cidSet.empty()) {
        pdf_dict_dels(ctx, descriptor, "CIDSet");
        return;
    }
    fz_buffer* bits = fz_new_buffer_from_copied_data(ctx, writing.cidSet.data(), writing.cidSet.size());
    pdf_obj* cidSet = nullptr;
    // Set inside fz_try and read in fz_always, so it must survive the long jump of an error.
    fz_var(cidSet);
    fz_try(ctx)
    {
        cidSet = pdf_add_stream(ctx, pdf, bits, nullptr, 0);
        pdf_dict_puts(ctx, descriptor, "CIDSet", cidSet);
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, cidSet);
        fz_drop_buffer(ctx, bits);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
}

// One bit per glyph id, the first in the high bit of the first byte.
std::vector<unsigned char> CidSetBits(const std::set<unsigned>& glyphs)
{
    std::vector<unsigned char> bits;
    if (glyphs.empty())
        return bits;
    // Sized by the highest glyph. Glyphs 0, 3 and 10 need 10 / 8 + 1 = 2 bytes: 0 and 3 make the
    // first 0x90, and 10 makes the second 0x20.
    bits.assign(*glyphs.rbegin() / 8 + 1, 0);
    for (unsigned glyph : glyphs)
        bits[glyph / 8] |= static_cast<unsigned char>(0x80u >> (glyph % 8));
    return bits;
}
}  // namespace

std::vector<EmbeddedFace*> Document::EmbeddedFaces() const
{
    // Several fonts may share one face, which is listed once so that it is written once. The
    // pointers stay owned by the font entries.
    std::vector<EmbeddedFace*> faces;
    for (const auto& [id, font] : fonts_)
        if (font.embedded && std::find(faces.begin(), faces.end(), font.embedded.get()) == faces.end())
            faces.push_back(font.embedded.get());
    return faces;
}

// Without a readable face file (or on any failure here) the face stays whole.
void Document::KeepForSubsetting(FontEntry& entry, const std::string& path, int index)
{
    auto program = FontProgram::Open(path, index);
    if (!program)
        return;
    // Both names point into the document's objects; they are copied into the face below, before
    // any writing can replace them.
    const char* name = nullptr;
    const char* postScriptName = nullptr;
    pdf_obj* widths = nullptr;
    fz_buffer* toUnicode = nullptr;
    const bool read = mu_.Try([&] {
        pdf_obj* descendant = SubsetDescendant(ctx_, entry.ref);
        name = pdf_dict_get_name(ctx_, entry.ref, PDF_NAME(BaseFont));
        postScriptName = pdf_dict_get_name(ctx_, descendant, PDF_NAME(BaseFont));
        // The array itself is kept, not a reference to it: PutWidths may later put a subset's
        // widths under the same object number, and WriteWholeFonts needs the first ones.
        widths = pdf_keep_obj(ctx_, pdf_resolve_indirect(ctx_, pdf_dict_get(ctx_, descendant, PDF_NAME(W))));
        pdf_obj* map = pdf_dict_get(ctx_, entry.ref, PDF_NAME(ToUnicode));
        if (pdf_is_stream(ctx_, map))
            toUnicode = pdf_load_stream(ctx_, map);
    });
    // The read may have stopped halfway, so whatever was taken is released; MuPDF accepts null in
    // both drops. The entry gets no face, and EmbeddedFaces then passes over it.
    if (!read || name == nullptr || *name == '\0' || !pdf_is_array(ctx_, widths)) {
        pdf_drop_obj(ctx_, widths);
        fz_drop_buffer(ctx_, toUnicode);
        return;
    }
    auto face = std::make_shared<EmbeddedFace>();
    face->program = std::move(program);
    face->font = entry.ref;
    face->name = name;
    face->postScriptName = postScriptName != nullptr && *postScriptName != '\0' ? postScriptName : name;
    // No drop follows: the reference kept above passes to the face.
    face->wholeWidths = widths;
    if (toUnicode != nullptr) {
        unsigned char* data = nullptr;
        const size_t length = fz_buffer_storage(ctx_, toUnicode, &data);
        face->wholeToUnicode.assign(reinterpret_cast<const char*>(data), length);
        fz_drop_buffer(ctx_, toUnicode);
    }
    entry.embedded = std::move(face);
}

bool Document::WriteFontSubsets()
{
    // A failed write ends the loop and leaves the faces before it as subsets. WriteWholeFonts can
    // restore them from what KeepForSubsetting stored.
    for (EmbeddedFace* face : EmbeddedFaces()) {
        std::set<unsigned> glyphs;
        std::map<unsigned, std::u32string> characters;
        for (const auto& [glyph, drawn] : face->drawn) {
            glyphs.insert(glyph);
            // Glyph 0 stands for a missing character and has no text to map back to. It still goes
            // into the subset, as it was drawn.
            if (glyph != 0 && drawn.character != 0)
                characters.emplace(glyph, drawn.character + drawn.more);
        }
        const auto subset = face->program->MakeSubset(glyphs);
        if (!subset)
            continue;  // written whole
        FaceWriting writing;
        writing.program = std::string_view(reinterpret_cast<const char*>(subset->bytes.data()), subset->bytes.size());
        // Subsets are named with a tag of their own; both dictionaries carry
        // the face's PostScript name.
        writing.type0Name = SubsetTag(face->postScriptName, subset->glyphs) + "+" + face->postScriptName;
        writing.descendantName = writing.type0Name;
        // An advance of 0.5564 em becomes 556. Widths are listed for the drawn glyphs, while the
        // tag and the CIDSet follow the glyphs the subset reports.
        for (const auto& [glyph, drawn] : face->drawn)
            writing.widths.emplace_back(glyph, static_cast<int>(std::lround(drawn.advance * 1000)));
        writing.toUnicode = GlyphUnicodeMap(characters);
        // Left empty outside PDF/A, which makes WriteFace remove the entry.
        if (output_.pdfaMode != 0)
            writing.cidSet = CidSetBits(subset->glyphs);
        if (!mu_.Try([&] { WriteFace(ctx_, pdf_, face->font, writing); }))
            return false;
    }
    return true;
}

bool Document::WriteWholeFonts()
{
    bool written = true;
    for (EmbeddedFace* face : EmbeddedFaces()) {
        FaceWriting writing;
        writing.program = face->program->Whole();
        writing.type0Name = face->name;
        writing.descendantName = face->postScriptName;
        writing.keptWidths = face->wholeWidths;
        writing.toUnicode = face->wholeToUnicode;
        // The write stands left of the && so that a failure with one face does not skip those
        // after it.
        written = mu_.Try([&] { WriteFace(ctx_, pdf_, face->font, writing); }) && written;
    }
    return written;
}

}  // namespace pdfmodule
