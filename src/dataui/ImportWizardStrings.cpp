// Numbered texts of the Import Data wizard and its summary.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a text with the number that callers pass to LoadString, so a number must not
// change without its callers. The texts 25044 to 25049 begin with a comma because
// BreakSettingsText appends them to what it has built so far. Placeholders must match the
// arguments in kind and order: 25094 is formatted at run time with one string. In 15465 the bars
// separate each filter's label from its pattern, and a double bar ends the list.
constexpr platform::StringRow kImportWizardStringsRows[] = {
    {15251, u"Remove Data..."},
    {15252, u"Enable Data"},
    {15270, u"Delete all field names?"},
    {15464, u"Import data field names"},
    {15465, u"Data INI (*.ini)|*.ini|Data Header (*.hdr)|*.hdr||"},
    {15678, u"The Max-Record-Length value of %d must be at least 200; continue?"},
    {15699, u"Please review your data settings for Characters/Line, as some data records have as many as %u characters"},
    {18023, u"There is already a field/variable with name '%s'.  Please enter a new name"},
    {18047, u"Delimiter character must be specified"},
    {18114, u"Remove data from current page?"},
    {18147, u"Field name (%s) is too long; truncated"},
    {25042, u"Last line"},
    {25043, u"First line"},
    {25044, u", Left part if not empty"},
    {25045, u", Left part"},
    {25046, u", Right part"},
    {25047, u", Complete line"},
    {25048, u", None"},
    {25049, u", Loop"},
    {25084, u"(None)"},
    {25085, u"\"Double Quote\""},
    {25086, u"'Single Quote'"},
    {25087, u"%u records of field names required in data"},
    {25090, u"Tab Spacing:"},
    {25091, u"Every %u characters"},
    {25092, u"Fixed Length"},
    {25093, u"PCC Bytes"},
    {25094, u"Channel 1 on \\\"%s\\\""},
    {25095, u" (Fixed Width)"},
    {25096, u"%u Wide by %u High"},
    {25097, u"Start at %d, Use Every %d"},
    {25098, u"All Records"},
    {25099, u"Start at %d, Length %d"},
    {25242, u"Data Input"},
    {25305, u"Tab"},
    {25306, u"Colon"},
    {25307, u"Semi-Colon"},
    {25308, u"Comma"},
    {25316, u"Line %u of %u%c"},
    {25910, u"Caret"},
    {25911, u"Tilde"},
    {25939, u"Line-Feed"},
    {25940, u"Form-Feed"},
};

// Built from the rows during static initialisation. Nothing else here names it, so its constructor
// is what hands the rows on.
const platform::StringTableRows kImportWizardStrings(kImportWizardStringsRows);

}  // namespace
