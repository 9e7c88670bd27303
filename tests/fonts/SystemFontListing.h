#pragma once

// Faces entered in the frame's font catalogue, as the program lists the
// fonts a user may name (a registered Type 1 font among them).

#include <initializer_list>

// Qt's keyword macro would take the conversion slots' member name.
#pragma push_macro("slots")
#undef slots
#include "fonts/FontCatalog.h"
#include "fonts/FrameFontTables.h"
#pragma pop_macro("slots")
#include "workspace/Workspace.h"

inline void ListFontFaces(Workspace& workspace, std::initializer_list<const char16_t*> faces)
{
    for (const char16_t* face : faces)
        workspace.m_FontTables.catalog.Add(MakeFontTableRow(face, kCatalogPostScriptDisplay), false);
}
