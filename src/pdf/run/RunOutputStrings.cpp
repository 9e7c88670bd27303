// The numbered texts of the run's output files, messages and viewer.

#include "platform/strings/StringTable.h"

namespace {

// The placeholders must fit the arguments the callers pass: 15332 takes the file name, 15349 and
// 15541 unsigned numbers. The space ending 15332 and 15349 matters, since the elapsed time is
// appended straight after it, as in "written successfully in 1 second(s)".
constexpr platform::StringRow kRunOutputStringsRows[] = {
    {139, u"(c) Torvanis "},
    {140, u"2026  "},
    {15201, u"Program '%s' unable to start(%d); %s\nTask attempted to start with following command:\n%s"},
    {15280, u"PDF Pages (*.pdf)|*.pdf||"},
    {15320, u"Creation of PDF '%s' cancelled"},
    {15324, u"%u day(s) "},
    {15328, u"%u hour(s) "},
    {15329, u"%u minute(s) "},
    {15330, u"%u second(s)"},
    {15332, u"PDF '%s' written successfully in "},
    {15333, u"Time elapsed: "},
    {15349, u"%u PDFs written successfully in "},
    {15541, u"%u pages at %u pages/minute"},
    {17058, u"Unable to complete %s because file '%s' could not be found"},
    {25440, u"Create PDF File"},
    {25502, u"Aborted on missing resources"},
};

const platform::StringTableRows kRunOutputStrings(kRunOutputStringsRows);

}  // namespace
