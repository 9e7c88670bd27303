#pragma once
// Pages of PDF files a run captured to place as images, each captured once
// per file, page and crop; and the captured pages left for later pages.
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "pdf/render/ImagePlacement.h"
#include "platform/text/CString.h"

struct CapturedPagePlacement {
    int32_t offsetX = 0;  // dots the position moves by
    int32_t offsetY = 0;
    double boxWidth = 0;  // points
    double boxHeight = 0;
};

class CapturedPageCache {
public:
    struct Entry {
        int32_t capturedId = 0;
        CapturedPagePlacement placement;
        uint32_t uses = 0;
    };

    // Pages 0 and 1 are the same page; a different crop is a different capture.
    Entry* Find(const CString& name, uint16_t page, const CropInsets& crop);
    void Insert(const CString& name, uint16_t page, const CropInsets& crop, const Entry& entry);
    // The entry of a captured page by its library id.
    Entry* FindById(int32_t capturedId);
    size_t Size() const { return entries_.size(); }
    // The uses `now` counts beyond `since` added to this cache's entries of
    // the same pages.
    void AddUses(const CapturedPageCache& since, const CapturedPageCache& now);

private:
    using Key = std::tuple<CString, uint16_t, int32_t, int32_t, int32_t, int32_t>;
    static Key KeyOf(const CString& name, uint16_t page, const CropInsets& crop);
    std::map<Key, Entry> entries_;
};

// A captured page drawn on a later page of the run.
struct itemPositionSize {
    int32_t capturedId = 0;
    int32_t x = 0;  // dots
    int32_t y = 0;
    int32_t angle = 0;
    double width = 0;  // points
    double height = 0;
    int16_t frameWidth = 0;
    int32_t frameStyle = 0;
    int32_t rotation = 0;
    uint8_t flags[2] = {};
    uint32_t frameColour = 0;
};
