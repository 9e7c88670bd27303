#pragma once

// LoadFontOrLogoFile: a printer font or logo file read into a conversion
// slot, recognised by its first 128 bytes. After a Halvek file the font
// information file and the logo text are applied and slot 0 is copied into
// the snapshot slot.

#include "fonts/FontConversion.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

inline constexpr int kFontLoadDone = 0;        // loaded, or failed with a message
inline constexpr int kFontLoadCannotOpen = 1;  // 10002 given
inline constexpr int kFontLoadMissing = 2;     // recorded as a missing resource
inline constexpr int kFontLoadCancelled = 3;   // the Type 1 registration was cancelled

struct FontLoadRequest {
    int slot = kSlotLoaded;
    bool imagesFolder = false;     // logos: looked for in the images folder
    bool collectMissing = false;   // a missing file is recorded, not reported
};

struct FontLoadResult {
    bool loaded = false;           // the slot holds a font (kind not 0)
    int status = kFontLoadDone;
};

// `path` is rewritten with the path actually opened.
FontLoadResult LoadFontOrLogoFile(FontConversion& conversion, OrvexDoc_struct& doc, CString& path,
                                  const FontLoadRequest& request);
// The same on bytes already read from `path`.
FontLoadResult LoadFontOrLogoBytes(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view path,
                                   std::string_view bytes, int slot = kSlotLoaded);
