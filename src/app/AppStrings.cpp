// The numbered texts of the application shell.

#include "platform/strings/StringTable.h"

namespace {

// AppCommands.cpp asks for 15092, 25072, 25205 and 25206 by number and repeats their texts as
// fallbacks, so change both places together. Rows stand in ascending order of number. A "%s" is a
// place for the caller's argument and must survive rewording.
constexpr platform::StringRow kAppStringsRows[] = {
    {100, u"OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {127, u"Torvanis"},
    {4924, u"Information"},
    {4925, u"Question"},
    {15092, u"Job Files (*.hvj)|*.hvj||"},
    {15444, u"Select a Recent Design File to open"},
    {15445, u"Design Files"},
    {15625, u"%s is already running; only one instance allowed running\nat any given time. If this software is not "
            u"visibly running,\nend its process in your system monitor."},
    {15626, u"If unable to progress from this screen,\nrestart program with Admin rights"},
    {25072, u"Open Job"},
    {25205, u"Letter"},
    {25206, u"Legal"},
    {25690, u"Date Last Modified"},
    {25938, u"Date Last Accessed"},
    {33249, u"Vexmor Software, Inc."},
    {33250, u"Version 2.0"},
    {57344, u"Torvanis"},
    {61702, u"Could not start print job."},
};

// The rows are handed over when this object is constructed; nothing else here refers to it.
const platform::StringTableRows kAppStrings(kAppStringsRows);

}  // namespace
