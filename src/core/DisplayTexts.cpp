/*
 * Prepares short texts for display: shortened long strings, paths without a known folder, file
 * patterns taken from dialog filters, and the product name.
 */
#include "core/DisplayTexts.h"

#include "core/FileNames.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr size_t kLongText = 68;
constexpr size_t kKeptEnd = 36;
constexpr uint32_t kProductNameId = 232;
constexpr size_t kFilterExtensionChars = 4;
constexpr size_t kFilterPatternChars = 7;

}  // namespace

bool ShortenLongText(std::u16string_view text, CString& out)
{
    // Up to 67 characters are copied whole; the result tells the caller whether anything was
    // replaced.
    if (text.size() < kLongText) {
        out = CString(text);
        return false;
    }
    out = CString(text.substr(0, kKeptEnd)) + u" ... " + CString(text.substr(text.size() - kKeptEnd));
    return true;
}

bool StripFolderIfEqual(CString& path, std::u16string_view folder)
{
    PathParts parts = SplitPath(path);
    // Case is ignored, and the folder has to be in the form SplitPath gives. On a mismatch the
    // path stays as it was.
    if (!platform::EqualsNoCase(parts.folder, folder))
        return false;
    path = std::move(parts.name);
    return true;
}

int ExtensionOfFilterEntry(CString& out, std::u16string_view filter, int n)
{
    // Entries are name|pattern pairs counted from 1. For "Text (*.txt)|*.txt|All|*.*", entry 1
    // gives "*.txt" from its name, and entry 2, having no "(*." there, gives "*.*" from its
    // pattern. An n below 1 or past the last pair returns 1 and leaves out unchanged.
    for (int pair = 1; n >= 1; ++pair) {
        const size_t nameEnd = filter.find(u'|');
        if (nameEnd == std::u16string_view::npos)
            return 1;
        const std::u16string_view name = filter.substr(0, nameEnd);
        std::u16string_view rest = filter.substr(nameEnd + 1);
        const size_t patternEnd = rest.find(u'|');
        // The last pattern may lack a closing bar; patternEnd is then npos and substr takes the
        // rest.
        const std::u16string_view pattern = rest.substr(0, patternEnd);
        if (pair == n) {
            if (const size_t open = name.find(u"(*."); open != std::u16string_view::npos) {
                std::u16string_view extension = name.substr(open + 3);
                extension = extension.substr(0, std::min(extension.find(u')'), kFilterExtensionChars));
                out = u"*." + CString(extension);
            } else {
                out = CString(pattern.substr(0, std::min(pattern.find(u';'), kFilterPatternChars)));
            }
            return 0;
        }
        if (patternEnd == std::u16string_view::npos)
            return 1;
        filter = rest.substr(patternEnd + 1);
    }
    return 1;
}

CString LoadProductName()
{
    return platform::LoadString(kProductNameId);
}
