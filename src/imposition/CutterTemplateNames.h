#pragma once

// Names of cutter template forms: prefix, paper, "Template", orientation
// letter, "_", number and extension (VUVLetterTemplate_P_2.dtd), how one is
// taken apart, and the name a front form takes when the sheet changes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct CutterTemplateName {
    CString paper;             // the text up to "Template"
    CString number;            // digits in reading order, at most 31
    char16_t orientation = u'P';
    CString extension;         // without the dot
};

// Nothing for an empty name, a template type other than 5 and 9, or a name
// without one of the cutter prefixes.
std::optional<CutterTemplateName> ParseCutterTemplateName(std::u16string_view name, uint32_t templateType);

// family + paper + "Template_" + letter + "_" + number + "." + extension.
CString BuildCutterTemplateName(std::u16string_view family, std::u16string_view paperWord, char16_t orientation,
                                std::u16string_view number, std::u16string_view extension);

struct CutterPaper {
    std::u16string_view family;     // "VUV", or "MBM" for the metric sheets
    std::u16string_view paperWord;  // empty: the paper has no cutter forms
    uint32_t defaultNumber = 0;
};
// The cutter forms of a paper code; portrait is an odd orientation.
CutterPaper CutterPaperOf(int paperCode, bool portrait, bool longEdgeFeed);

// The front form's name for a new sheet: the old name's letter, number and
// extension on the new paper, or the paper's defaults; the default number
// again when no form of that name exists. Empty for a paper without forms.
CString RenameCutterFormForPaper(std::u16string_view frontName, int paperCode, bool portrait, bool longEdgeFeed,
                                 const std::function<bool(const CString&)>& formExists);
// The same, looking the form up in the global forms folder.
CString RenameCutterFormForPaper(const OrvexDoc_struct& doc, std::u16string_view frontName, int paperCode,
                                 bool portrait, bool longEdgeFeed);

// The file pattern a VoruVod job browses its forms with.
std::u16string_view CutterBrowsePattern(int paperCode);
