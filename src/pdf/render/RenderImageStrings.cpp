// The numbered texts of placed images and barcode symbols in PDF output.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRenderImageStringRows[] = {
    {10101, u"Print image '%s' not found; substituting display image '%s'"},
    {10124, u"Cannot create directory '%s'"},
    {15350, u"Unable to create %s barcode"},
    {15688, u"PDF image file '%s' could not be processed and placed onto PDF output page"},
    {17047, u"Creation of image %s failed"},
};

const platform::StringTableRows kRenderImageStrings(kRenderImageStringRows);

}  // namespace
