// Numbered texts of the data-file definition, channels and carriage-control tables.

#include "platform/strings/StringTable.h"

namespace {

// The placeholders fix what a caller must pass: 18091 takes one unsigned number, so 3 reads
// "Channel3", while 18093 and 25623 take one string each. In 15221 a bar parts the shown label
// from its pattern and a double bar ends the list.
constexpr platform::StringRow kDataUiStringsRows[] = {
    {15179, u"One or more line numbers have not been defined"},
    {15220, u"Locate PCC File"},
    {15221, u"PCC file (*.pcc)|*.pcc||"},
    {18019, u"'EntireRecord' fields will be removed.  Continue?"},
    {18024, u"Fields can only contain letters, numbers, ' ', '_', and '-'.  Please enter a new name"},
    {18049, u"Named fields must contain at least one name"},
    {18091, u"Channel%u"},
    {18092, u"Name of PCC table is undefined; please provide before closing dialog box"},
    {18093, u"PCC table %s has been modified. Should table be saved?"},
    {25623, u"PCC file (%s) was not found; please locate"},
    {33216, u"Discard changes made in dialog box?"},
};

const platform::StringTableRows kDataUiStrings(kDataUiStringsRows);

}  // namespace
