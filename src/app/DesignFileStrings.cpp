// The numbered texts of the design-file list's commands.

#include "platform/strings/StringTable.h"

namespace {

// An edited text must keep its %s and %d placeholders in number and order, since arguments are
// filled in by position. Text 15140 pairs each label with its pattern, separated by "|" and closed
// by "||".
constexpr platform::StringRow kDesignFileStringsRows[] = {
    {10104, u"File '%s' is owned by '%s' and cannot be used until released"},
    {10130, u"Cannot perform %s on some the files as they are owned by other running tasks and cannot be used until "
            u"released"},
    {15140, u"Job (*.hvj)|*.hvj|Forms (*.dtd)|*.dtd||"},
    {15454, u"Delete file '%s'?"},
    {15455, u"Renaming of form files may cause links in project files to become broken."},
    {15466, u"Open project, page or form"},
    {15697, u"Rename job and page file name(s) in above To: field."},
};

const platform::StringTableRows kDesignFileStrings(kDesignFileStringsRows);

}  // namespace
