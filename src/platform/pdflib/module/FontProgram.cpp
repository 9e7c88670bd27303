/*
 * Opens a font file with HarfBuzz and cuts subsets from it. Open checks the face and its glyph
 * count; the object then holds the blob, from which Whole gives a view and MakeSubset builds a
 * fresh face at each call. SubsetTag derives a short mark from a name and a set of glyph ids.
 */
#include "platform/pdflib/module/FontProgram.h"

#include <hb-subset.h>
#include <hb.h>

#include <cstdint>

#include "platform/runtime/Fnv1a.h"

namespace pdfmodule {

namespace {
// HarfBuzz objects are reference counted: each of these deleters drops one reference, and the
// object goes with the last.
struct FaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct SubsetInputDeleter {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
struct SubsetPlanDeleter {
    void operator()(hb_subset_plan_t* plan) const { hb_subset_plan_destroy(plan); }
};
struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
using HbFacePtr = std::unique_ptr<hb_face_t, FaceDeleter>;
}  // namespace

std::unique_ptr<FontProgram> FontProgram::Open(const std::string& path, int index)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr)
        return nullptr;
    // A file with a single face counts as 1, so only index 0 passes for it.
    if (index < 0 || static_cast<unsigned>(index) >= hb_face_count(blob)) {
        hb_blob_destroy(blob);
        return nullptr;
    }
    const HbFacePtr face(hb_face_create(blob, static_cast<unsigned>(index)));
    // hb_face_create gives an empty face rather than null when it fails, so a glyph count of 0 is
    // the sign of an unusable face.
    const unsigned glyphs = hb_face_get_glyph_count(face.get());
    if (glyphs == 0) {
        hb_blob_destroy(blob);
        return nullptr;
    }
    // The new object takes over the blob reference, while the local face drops its own on return.
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<FontProgram>(new FontProgram(blob, index, glyphs));
}

FontProgram::FontProgram(hb_blob_t* blob, int index, unsigned glyphCount)
    : blob_(blob), index_(index), glyphCount_(glyphCount)
{
}

FontProgram::~FontProgram() { hb_blob_destroy(blob_); }

// The view points into the blob, so it must not outlive this object.
std::string_view FontProgram::Whole() const
{
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob_, &length);
    return {data, length};
}

std::optional<FontProgram::Subset> FontProgram::MakeSubset(const std::set<unsigned>& glyphs) const
{
    const HbFacePtr face(hb_face_create(blob_, static_cast<unsigned>(index_)));
    const std::unique_ptr<hb_subset_input_t, SubsetInputDeleter> input(hb_subset_input_create_or_fail());
    if (!face || !input)
        return std::nullopt;
    hb_set_t* wanted = hb_subset_input_glyph_set(input.get());
    hb_set_add(wanted, 0);
    for (unsigned glyph : glyphs)
        if (glyph < glyphCount_)
            hb_set_add(wanted, glyph);
    // The content streams draw glyph ids: they keep their places.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    const std::unique_ptr<hb_subset_plan_t, SubsetPlanDeleter> plan(
        hb_subset_plan_create_or_fail(face.get(), input.get()));
    if (!plan)
        return std::nullopt;
    const HbFacePtr subsetFace(hb_subset_plan_execute_or_fail(plan.get()));
    if (!subsetFace)
        return std::nullopt;
    const std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_face_reference_blob(subsetFace.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    if (data == nullptr || length == 0)
        return std::nullopt;
    Subset subset;
    subset.bytes.assign(data, data + length);
    // Glyphs keep their ids, so the plan's mapping holds each kept glyph once.
    const hb_map_t* kept = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    // The plan may hold more than was asked for, as a composite glyph brings its components along;
    // the caller learns of them through this set.
    for (unsigned glyph = 0; glyph < glyphCount_; ++glyph)
        if (hb_map_has(kept, glyph))
            subset.glyphs.insert(glyph);
    return subset;
}

std::string SubsetTag(std::string_view name, const std::set<unsigned>& glyphs)
{
    // FNV-1a over the name and the glyph ids.
    platform::Fnv1a digest;
    // Each id goes in as four bytes, lowest first: 258 adds 2, 1, 0, 0. The set is ordered, so
    // equal sets give equal tags.
    digest.Add(name);
    for (unsigned glyph : glyphs)
        for (int shift = 0; shift < 32; shift += 8)
            digest.Add(static_cast<unsigned char>(glyph >> shift));
    uint64_t hash = digest.Value();
    std::string tag(6, 'A');
    // The letters are base 26 digits of the hash, lowest first: a hash of 28 gives 2 (C), then 1
    // (B), then zeros, so CBAAAA.
    for (char& letter : tag) {
        letter = static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

}  // namespace pdfmodule
