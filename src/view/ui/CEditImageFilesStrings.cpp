// The texts of the Edit Image Files dialog.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kCEditImageFilesStringsRows[] = {
    {15062, u"Choose Image File"},
    {15088, u"Choose Printing Image File"},
    {15638, u"Choose Logo File"},
    {15447, u"All Logos Files (*.lgo)|*.lgo||"},
    {61266, u"Empty file name; please specify an existing file"},
};

const platform::StringTableRows kCEditImageFilesStrings(kCEditImageFilesStringsRows);

}  // namespace
