#pragma once

// The versions of the Adobe PDF viewers the program tells apart, and the
// reading of the "UserDefinedAdobeReader" setting that names one of them.

#include <optional>
#include <string_view>

enum class PdfViewerKind { Acrobat, Reader };

struct PdfViewerVersion {
    std::u16string_view text;
    int code;
};

constexpr PdfViewerVersion kPdfViewerVersions[] = {
    {u"4.0", 4}, {u"5.0", 5}, {u"6.0", 6}, {u"7.0", 7}, {u"8.0", 8},
    {u"9.0", 9}, {u"10.0", 10}, {u"11.0", 11}, {u"2020.0", 12}, {u"DC", 13},
};

// What the setting names: the viewer and its version text (at most 7
// characters); nullopt when it names neither prefix.
struct NamedPdfViewer {
    PdfViewerKind kind;
    std::u16string_view versionText;
};
std::optional<NamedPdfViewer> ParseUserDefinedPdfViewer(std::u16string_view setting);

// The code of a version text, searched from the newest row, case kept; 0 when
// no row has it.
int PdfViewerVersionCode(std::u16string_view versionText);
