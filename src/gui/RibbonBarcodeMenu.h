#pragma once

// The symbologies under the ribbon's Insert Barcode button: each chooses the
// kind of barcode the barcode tool places next and takes the tool up. The
// entries and their captions are the view's symbology menu.

#include <span>

#include "gui/RibbonLayout.h"

namespace gui {

std::span<const RibbonMenuItem> BarcodeMenu();

}  // namespace gui
