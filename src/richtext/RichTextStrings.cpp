// The numbered texts of the text editor bridge, spelling and find.

#include "platform/strings/StringTable.h"

namespace {

// Each row ties a message number to its text, and code elsewhere refers to the number alone: the
// editor bridge reports 15034 for content it cannot read and 15245 for a truncated stream. A
// changed text must keep its placeholders in kind and order, because the arguments are supplied
// separately; 61242, for example, expects the value first, then the lower and the upper limit.
constexpr platform::StringRow kRichTextStringsRows[] = {
    {15010, u"Finished searching page for '%s'"},
    {15012, u"Spell check complete.\n%u word(s) corrected"},
    {15013, u"No words misspelled in selected text"},
    {15014, u"Opening of user dictionary failed"},
    {15015, u"User dictionary is not being used"},
    {15016, u"Spelling checker language already initialized"},
    {15017, u"Cannot open spelling checker language support file (missing or permission issue)"},
    {15018, u"Cannot (re)initialize WRSpack"},
    {15019, u"Open of <ignore-all>/<replace-all> spell-check file failed"},
    {15020, u"Open of %s spelling dictionary failed"},
    {15021, u"Open/Create of %s spelling user dictionary failed"},
    {15034, u"Text editor failure; unable to open text block"},
    {15099, u"No words misspelled"},
    {15157, u"Field/Variable '%s' not defined; substitute with '%s'?"},
    {15245, u"Too much text for editor; truncated"},
    {15682, u"%s plane is not being viewed so this text will not show after editor closes; enable this plane for viewing?"},
    {11034, u"NULL text record found by Get_text_char"},
    {11036, u"Word size exceeded %d character limit for '%s'"},
    {61242, u"Value (%s) outside of valid range (%s .. %s)"},
    {61248, u"TER Editor buffer corrupted"},
    {15267, u"Data block must have a column width defined before alignments are permitted"},
    {15463, u"\n%u replacements were made"},
    {25246, u"Spelling Options"},
    {25456, u"Duplicated word"},
    {25457, u"Not in dictionary"},
    {25458, u"Capitalization error"},
    {27510, u"Spelling checker"},
};

// Built from the rows during static initialisation; the rows are compile-time constants and
// therefore ready whatever the order in which other static objects are built.
const platform::StringTableRows kRichTextStrings(kRichTextStringsRows);

}  // namespace
