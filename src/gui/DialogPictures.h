#pragma once

// The pictures that dialogs name by resource id, drawn for the windows.

#include <QIcon>
#include <QPixmap>

#include "platform/ui/WinTypes.h"

namespace gui {

// The program's own icon: the desktop theme's "torvanis", else a picture of
// our own (a sheet of cards with crop marks).
QIcon ProgramIcon();

// The picture of resource `id`; a null pixmap for an id with none.
QPixmap DialogPicture(UINT id);

}  // namespace gui
