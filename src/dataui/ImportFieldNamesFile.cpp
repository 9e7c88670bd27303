/*
 * Splits a line into field names at the first separator character it contains; other characters of
 * the set then stay part of the names.
 */
#include "dataui/ImportFieldNamesFile.h"

#include "platform/text/Format.h"
#include "platform/text/Trim.h"

namespace {

constexpr std::u16string_view kFieldNameSeparators = u",;:\t~!@#$%^&*|?";
constexpr size_t kLongestImportedName = 67;

}  // namespace

ImportedFieldNames SplitFieldNamesLine(std::u16string_view line)
{
    ImportedFieldNames result;
    const size_t at = line.find_first_of(kFieldNameSeparators);
    // Zero stands for a line without a separator: the loop is skipped and the whole line becomes
    // one name.
    const char16_t separator = at == std::u16string_view::npos ? char16_t{0} : line[at];
    unsigned undefined = 0;
    const auto add = [&](std::u16string_view part) {
        CString name = platform::Trim(part);
        if (name.empty())
            name = platform::Format(u"<undefined_%u>", undefined++);
        if (name.size() > kLongestImportedName) {
            if (result.firstCut.empty())
                result.firstCut = name;
            name.resize(kLongestImportedName);
        }
        result.names.push_back(name);
    };
    size_t start = 0;
    while (separator) {
        const size_t end = line.find(separator, start);
        if (end == std::u16string_view::npos)
            break;
        add(line.substr(start, end - start));
        start = end + 1;
    }
    // Blank text after the last separator makes no name: "A,,B," gives A, <undefined_0> and B.
    if (!platform::Trim(line.substr(start)).empty())
        add(line.substr(start));
    return result;
}
