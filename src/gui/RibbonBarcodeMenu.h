#pragma once

// The symbologies under the ribbon's Insert Barcode button: each chooses the
// kind of barcode the barcode tool places next and takes the tool up. The
// entries and their captions are the view's symbology menu.

#include <array>
#include <cstddef>
#include <iterator>

#include "gui/RibbonLayout.h"
#include "view/BarcodeCommands.h"

namespace gui {

inline constexpr auto kBarcodeMenu = [] {
    std::array<RibbonMenuItem, std::size(kBarcodeMenuEntries)> items{};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = RibbonMenuItem{kBarcodeMenuEntries[i].id, kBarcodeMenuEntries[i].caption};
    return items;
}();

}  // namespace gui
