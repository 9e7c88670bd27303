/*
 * Splits a viewer setting into the kind of viewer and its version text, and looks up the code for
 * such a text. The version text is a view into the caller's string, which must outlive the result.
 */
#include "app/PdfViewerVersions.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::u16string_view kReaderPrefix = u"Acrobat Reader ";
constexpr std::u16string_view kAcrobatPrefix = u"Acrobat ";
constexpr size_t kVersionField = 7;  // 8 characters with the terminator

}  // namespace

std::optional<NamedPdfViewer> ParseUserDefinedPdfViewer(std::u16string_view setting)
{
    PdfViewerKind kind;
    std::u16string_view version;
    // The longer prefix has to be tested first, since it also begins with the shorter one:
    // "Acrobat Reader DC" would otherwise give Acrobat with the version "Reader ".
    if (setting.starts_with(kReaderPrefix)) {
        kind = PdfViewerKind::Reader;
        version = setting.substr(kReaderPrefix.size());
    } else if (setting.starts_with(kAcrobatPrefix)) {
        kind = PdfViewerKind::Acrobat;
        version = setting.substr(kAcrobatPrefix.size());
    } else {
        return std::nullopt;
    }
    version = version.substr(0, std::min(version.size(), kVersionField));
    if (version.empty())
        return std::nullopt;
    return NamedPdfViewer{kind, version};
}

int PdfViewerVersionCode(std::u16string_view versionText)
{
    const auto row = std::find_if(std::rbegin(kPdfViewerVersions), std::rend(kPdfViewerVersions),
                                  [versionText](const PdfViewerVersion& v) { return v.text == versionText; });
    return row == std::rend(kPdfViewerVersions) ? 0 : row->code;
}
