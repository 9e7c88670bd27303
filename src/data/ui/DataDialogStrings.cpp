// The numbered texts of the data settings commands and dialogs.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a number with its text, and the rows are not in numeric order. The %s places take
// strings in the order written, two of them in 15634. In the file filter 15552, labels and
// patterns alternate between bars, and a double bar ends the list.
constexpr platform::StringRow kDataDialogStringsRows[] = {
    {15634, u"Are you sure you want to change data delimiter from '%s' to '%s'?"},
    {15552, u"All Files (*.*)|*.*|Data Files (*.csv)|*.csv|PDF Document (*.pdf)|*.pdf||"},
    {15574, u"Remove data file (%s) from this project?"},
    {18001, u"Importing a new data file will replace current file '%s'.  Continue?"},
    {18149, u"Importing a new data file will replace current No-Data mode.  Continue?"},
    {15520, u"Gathering information"},
    {15578, u"Changing this paper parameter prevents usage on the finishing equipment template was specified for; continue?"},
    {15582, u"Use contents of field names when converting to static?"},
    {25067, u"Import Data"},
    {25921, u"Import PDF as Data"},
};

const platform::StringTableRows kDataDialogStrings(kDataDialogStringsRows);

}  // namespace
