#pragma once

// Icons by their freedesktop names: from the desktop's icon theme, else from
// the files of an installed theme (Adwaita keeps only symbolic icons, as
// "<name>-symbolic.symbolic.png", which Qt's own lookup does not find).

#include <QIcon>

namespace gui {

// A null icon when no theme has one of that name.
QIcon ThemeIcon(const char* name);

}  // namespace gui
