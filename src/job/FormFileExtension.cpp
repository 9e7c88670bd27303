/*
 * Gives form names the design file's extension, by adding it or by replacing another one.
 */
#include "job/FormFileExtension.h"

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "job/JobNameLists.h"
#include "platform/text/StringCompare.h"

CString AppendFormFileExtension(std::u16string_view name)
{
    CString result(name);
    // "Card.pdf" becomes "Card.pdf.dtd" here, unlike in MakeFormFileName.
    if (!HasExtension3(name, u"DTD"))
        result += u".dtd";
    return result;
}

bool MakeFormFileName(std::u16string_view name, CString& out)
{
    const NameAndExtension parts = SplitFileExtension(name);
    // The output is filled here too, so callers can use it whatever is returned.
    if (IsBlankPageName(name) || IsNoneText(name, false) || platform::EqualsNoCase(parts.extension, u"DTD")) {
        out = CString(name);
        return false;
    }
    out = parts.name + u".dtd";
    return true;
}
