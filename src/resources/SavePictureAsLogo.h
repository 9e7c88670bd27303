#pragma once

// Saves a picture as a printer logo: the picture is cut into logo cells,
// the logo is named after the images folder, its name and ".LGP", its cells
// are written to that file and, when the font conversion options ask for
// one, its font information file (".AUX", with the logo text) beside it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"
#include "resources/LogoFont.h"

struct OrvexDoc_struct;

struct SavedPrinterLogo {
    CString path;   // the images folder, the name and ".LGP"
    LogoFont logo;  // the cells and the logo text
    std::string inkName;  // the ink of a document that prints with ink catalogues
};

// Width and height are the wanted size in the picture's own dots; the
// rotation is 0 to 3 quarter turns, or 4 for the document's font mode. A
// document that prints with ink catalogues dithers a picture of more than
// one bit to the ink (`inkName`, "catalogue.palette.ink", else the set's). An ".LGP" name that exists and is not
// older than the picture (`imageTime`, 0 unknown) is replaced only when the
// user says so. None when the picture cannot become a logo or the user keeps
// the old one (failures reported).
std::optional<SavedPrinterLogo> SaveImageAsPrinterLogo(OrvexDoc_struct& doc, std::u16string_view name,
                                                       const platform::RasterImage& image, int width, int height,
                                                       int rotation, int64_t imageTime,
                                                       std::string_view inkName = {});
