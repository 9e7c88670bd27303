#include "data/ui/DataViewLines.h"

#include <algorithm>

#include "platform/text/Format.h"

DataViewLines SplitDataViewLines(std::u16string_view text)
{
    DataViewLines view;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (view.lines.size() >= kDataViewMaxLines) {
            view.truncated = true;
            break;
        }
        CString line(text.substr(start, end - start));
        view.longest = std::max(view.longest, line.size());
        view.lines.push_back(std::move(line));
        // CR LF is one line end; runs of CR before it go with it.
        while (end < text.size() && text[end] == u'\r')
            ++end;
        if (end < text.size() && text[end] == u'\n')
            ++end;
        start = end;
    }
    return view;
}

CString ControlCharacterText(char16_t c)
{
    switch (c) {
    case u'\t': return u"\\t";
    case u'\f': return u"\\f";
    case u'\n': return u"\\n";
    case u'\r': return u"\\r";
    default:
        return c < 32 ? platform::FormatRuntime(u"\\%u", static_cast<unsigned>(c)) : CString(1, c);
    }
}

void ShowControlCharacters(CStringArray& lines, char16_t delimiter)
{
    if (delimiter >= 32)
        return;
    const CString shown = ControlCharacterText(delimiter);
    for (CString& line : lines) {
        // From the end, so that inserted characters are not scanned again.
        for (size_t at = line.rfind(delimiter); at != CString::npos; at = at == 0 ? CString::npos : line.rfind(delimiter, at - 1))
            line.replace(at, 1, shown);
    }
}
