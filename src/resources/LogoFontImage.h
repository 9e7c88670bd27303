#pragma once

// Printer logo files turned into pictures: the logo drawn with the colours
// of its inks, and the picture saved as an ordinary image file beside it.

#include <cstdint>
#include <optional>

#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"
#include "resources/LogoFont.h"

struct OrvexDoc_struct;

// The logo drawn (`CreateLogoBitmap`): a two-colour logo gets its second
// colour from its second ink name. None when nothing of it prints.
std::optional<platform::RasterImage> DrawLogoFont(OrvexDoc_struct& doc, const LogoFont& logo, int rotation);

// Reads the logo file at `path`, draws it and saves the picture as an image
// of `imageKind` (its extension replaces the file's); `path` then names the
// picture, and `width` and `height` give its size. A picture not older than
// `fileTime` is kept (with `ask`, the user decides). False when the file
// holds no logo, nothing of it prints or the picture cannot be saved.
bool ConvertLogoFontToImage(OrvexDoc_struct& doc, CString& path, int& width, int& height, int imageKind, bool ask,
                            std::optional<int64_t> fileTime);
