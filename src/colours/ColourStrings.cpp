// The numbered texts of the colour table.

#include "platform/strings/StringTable.h"

namespace {

// CreateDocColorSlot, AddPaletteName and AddCatalogName report 7011, 7012 and 7013 with one int
// for the %d, so a changed placeholder needs the matching change at those calls.
constexpr platform::StringRow kColourStringsRows[] = {
    {7011, u"Number of INKs defined exceeded maximum %d"},
    {7012, u"Number of PALETTEs defined exceeded maximum %d"},
    {7013, u"Number of ICATALOGS defined exceed maximum %d"},
    {7022, u"Ink Catalog file %s in error at line %u"},
    {7023, u"Ink '%s' not defined in palette '%s' of ink catalog file %s"},
    {7024, u"Palette '%s' not defined in ink catalog file %s"},
};

const platform::StringTableRows kColourStrings(kColourStringsRows);

}  // namespace
