#pragma once

// Saving image holders by image kind: the format and depth each kind is
// written in, the extension a kind gives a file, and the save that skips an
// up-to-date file or asks before overwriting it.

#include <cstdint>
#include <optional>

#include "platform/text/CString.h"

class CImageSuper;
struct OrvexDoc_struct;

struct ImageSaveChoice {
    int format = 0;
    int bitsPerPixel = 0;
    int quality = -1;  // -1 the format's default; 0 and 2 as the kinds ask
};

// The imaging format of a kind by the table alone.
int SaveFormatForKind(int imageKind);
// Format, depth and quality for an image of `bitsPerPixel` that was loaded
// from `sourceFormat`, saved as `imageKind`.
ImageSaveChoice ChooseSaveFormat(int imageKind, int bitsPerPixel, int sourceFormat);
// ".GIF", ".TIF", ".IMA", ... (".BMP" for kinds without their own).
const char16_t* TypeExtensionForKind(int imageKind);

// Message 61205 in a yes/no box; true for Yes.
bool AskOverwriteFile(const CString& path);

// Appends the kind's extension to `path` and saves there unless a file not
// older than `referenceTime` exists (then, with `ask`, the user decides).
// True when written or when an up-to-date file stands.
bool SaveImageWithTypeExtension(CImageSuper& holder, OrvexDoc_struct* doc, int imageKind, CString& path, bool ask,
                                std::optional<int64_t> referenceTime);
