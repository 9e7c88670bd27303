#pragma once
// The images a run added to the PDF, by cache name in sorted order: raster
// files under their adjusted names and encoded barcode symbols under their
// symbol file names. Each is added to the document once and referenced
// afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/CString.h"

struct image_cache {
    enum Kind : int { Raster = 0, Aztec = 1, MaxiCode = 2, QRCode = 3 };
    int kind = Raster;
    int32_t imageId = 0;
    // Resolution asked for at a conversion in the low half, obtained in the
    // high half; 0 for a file added as it is.
    uint32_t resolutions = 0;
    int32_t parameters[4] = {};
    uint32_t colourKey = 0;
    std::string text;  // symbol content
    int eci = 0;       // its character set, 0 Latin-1
};

class ImageCache {
public:
    struct Entry {
        CString name;
        image_cache record;
        uint32_t uses = 0;
    };

    std::optional<size_t> Find(const CString& name) const;
    // Inserts at the sorted place; an existing name keeps its entry.
    size_t Insert(const CString& name, const image_cache& record, uint32_t uses);
    Entry& At(size_t index) { return entries_[index]; }
    const Entry& At(size_t index) const { return entries_[index]; }
    size_t Size() const { return entries_.size(); }
    // Symbols of kinds 1-3 (encoder symbols) in the cache.
    size_t SymbolCount() const { return symbols_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The uses `now` counts beyond `since` added to this cache's entries of
    // the same names.
    void AddUses(const ImageCache& since, const ImageCache& now);

private:
    std::vector<Entry> entries_;
    size_t symbols_ = 0;
};

// One use of an image id: its resolution in dots per inch, searched from the
// end.
struct ImageResolution {
    int32_t imageId = 0;
    int32_t dpi = 0;
};
