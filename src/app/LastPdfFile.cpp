/*
 * Builds the path of the PDF last created and quotes a path for a command line.
 */
#include "app/LastPdfFile.h"

#include "platform/files/Path.h"

std::optional<CString> LastPdfFile(std::u16string_view outputFolder, std::u16string_view lastPdfName,
                                   std::u16string_view documentPath)
{
    CString name(lastPdfName);
    if (name.empty()) {
        if (documentPath.empty())
            return std::nullopt;
        // Without a PDF name, a document "Letter.x" leads to "Letter.PDF" in the output folder.
        name = platform::PathWithoutExtension(platform::PathFileName(documentPath));
    }
    return platform::JoinPath(outputFolder, name) + u".PDF";
}

CString QuotedPdfPath(std::u16string_view path)
{
    CString quoted = u"\"";
    for (const char16_t c : path) {
        if (c == u'"')
            quoted += u"\\\"";
        else
            quoted.push_back(c);
    }
    // The limit counts the opening quote and the added backslashes, but not the closing quote.
    quoted = quoted.substr(0, 262);
    return quoted + u"\"";
}
