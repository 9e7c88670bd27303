#pragma once

// An image given where a design wants a logo, built into a printer logo
// with the parameters chosen in "Define Logo Parameters".

#include <cstdint>
#include <string_view>

#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// `name` is the logo's name without extension; `orientation` 0 Landscape,
// 1 Portrait, 2 Inverse Landscape, 3 Inverse Portrait; `inkText`
// "catalogue.palette.ink" or empty. The logo keeps the picture's size. On
// success `outPath` names the logo (images folder, name, ".LGP"). False when
// the picture cannot become a logo or the user keeps an existing one.
bool ConvertImageToLogo(OrvexDoc_struct& doc, std::u16string_view name, CString& outPath,
                        const platform::RasterImage& image, std::string_view inkText, int orientation,
                        int64_t fileTime);
