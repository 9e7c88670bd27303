#pragma once

#include "platform/gdi/CGdiObject.h"

namespace platform {

// The stock pen, brush or font of an index (WHITE_BRUSH ... DEFAULT_GUI_FONT);
// nullptr for an unknown index. Stock objects live for the whole run and
// cannot be deleted.
CGdiObject* StockObject(int index);

}  // namespace platform
