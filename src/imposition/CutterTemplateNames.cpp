/*
 * Takes the file names of cutter templates apart and puts them together for another paper. The
 * paper table supplies the family and paper word, while the old name supplies the orientation
 * letter, number and extension. RenameCutterFormForPaper joins the two and asks its caller's check
 * whether such a form exists; if not, it falls back to the paper's default number. The overload
 * taking a document looks in the global forms folder.
 */
#include "imposition/CutterTemplateNames.h"

#include <array>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "job/ImportTemplateStructure.h"
#include "platform/files/FolderListing.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

// Longer prefixes first, so that they win.
constexpr std::array<std::u16string_view, 5> kCutterPrefixes = {
    u"VUVTriumph", u"VoruVodTriumph", u"VoruVod", u"PrecisionCardPro", u"VUV",
};

// The digits are read from the right, so a longer number keeps its last 31.
constexpr size_t kCutterNumberDigits = 31;

struct CutterPaperRow {
    int code;
    std::u16string_view family;
    std::u16string_view word;
    std::u16string_view pattern;
};

// Code 15 has its own word for building names but browses with the general pattern.
constexpr CutterPaperRow kCutterPaperRows[] = {
    {0, u"VUV", u"Letter", u"VUVLetter*.dtd"},
    {1, u"VUV", u"Legal", u"VUVLegal*.dtd"},
    {2, u"MBM", u"A3", u"MBMA3*.dtd"},
    {3, u"MBM", u"A4", u"MBMA4*.dtd"},
    {6, u"VUV", u"Ledger", u"VUVLedger*.dtd"},
    {9, u"VUV", u"ArchB", u"VUVArchB*.dtd"},
    {14, u"MBM", u"SRA3", u"MBMSRA3*.dtd"},
    {15, u"VUV", u"SRA4", u"VUV*.dtd"},
    {18, u"VUV", u"SuperB", u"VUVSuperB*.dtd"},
    {21, u"VUV", u"350x500", u"VUV350x500*.dtd"},
};

const CutterPaperRow* FindCutterPaperRow(int code)
{
    for (const CutterPaperRow& row : kCutterPaperRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

uint32_t DefaultCutterNumber(int code, bool portrait, bool longEdgeFeed)
{
    switch (code) {
    case 0: return 2;
    case 1: return portrait ? 25 : 2;
    case 2: return 1;
    case 3: return longEdgeFeed ? 5 : 3;
    case 6: return portrait ? 25 : 2;
    case 9: return portrait ? 2 : 325;
    case 14: return 5;
    case 15: return 5;
    case 18: return 2;
    case 21: return 5;
    default: return 0;
    }
}

bool IsCutterDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

// "VUVLetterTemplate_P_25.DTD" gives paper "Letter", orientation P and number "25". A name without
// a known prefix gives nothing; the prefix is matched without regard to case, and both accepted
// template types are parsed alike.
std::optional<CutterTemplateName> ParseCutterTemplateName(std::u16string_view name, uint32_t templateType)
{
    if (name.empty() || (templateType != kTemplateVoruVod && templateType != kTemplateTriumph))
        return std::nullopt;
    size_t prefixLength = 0;
    for (const std::u16string_view prefix : kCutterPrefixes) {
        if (platform::StartsWithNoCase(name, prefix)) {
            prefixLength = prefix.size();
            break;
        }
    }
    if (prefixLength == 0)
        return std::nullopt;
    CutterTemplateName parts;
    if (name.size() > prefixLength + 8) {
        // Without the word "Template" the paper ends eight characters before the end of the whole
        // name: "VUVA4_P_2.DTD" has 13 characters, so the paper is positions 3 and 4, "A4".
        const size_t limit = name.size() - 8;
        const std::optional<size_t> word = platform::FindNoCase(name, u"Template", prefixLength);
        const size_t end = word ? std::min(*word, limit) : limit;
        parts.paper = CString(name.substr(prefixLength, end - prefixLength));
    }
    const NameAndExtension split = SplitFileExtension(name);
    parts.extension = split.extension;
    const std::u16string_view stem = split.name;
    bool passedR = false;
    // Runs from the last character down to index 1, so that reading stem[i - 1] stays inside the
    // name; an empty stem skips the loop.
    for (size_t i = stem.size(); i-- > 1;) {
        const char16_t c = stem[i];
        if (IsCutterDigit(c)) {
            if (parts.number.size() < kCutterNumberDigits)
                parts.number.insert(parts.number.begin(), c);
            continue;
        }
        // One R behind the number is passed over, so "_P_25R" still gives 25. A second R, or one
        // in front of the digits, ends the scan.
        if ((c == u'R' || c == u'r') && parts.number.empty() && !passedR) {
            passedR = true;
            continue;
        }
        if (c == u'_')
            parts.orientation = stem[i - 1];
        break;
    }
    return parts;
}

// Family "VUV", word "Letter", P, "2" and "DTD" give "VUVLetterTemplate_P_2.DTD".
CString BuildCutterTemplateName(std::u16string_view family, std::u16string_view paperWord, char16_t orientation,
                                std::u16string_view number, std::u16string_view extension)
{
    return CString(family) + CString(paperWord) + u"Template_" + CString(1, orientation) + u"_" + CString(number)
        + u"." + CString(extension);
}

// A paper code without a row leaves the family and word empty, which RenameCutterFormForPaper
// takes as having no form to name.
CutterPaper CutterPaperOf(int paperCode, bool portrait, bool longEdgeFeed)
{
    const CutterPaperRow* row = FindCutterPaperRow(paperCode);
    CutterPaper paper;
    paper.defaultNumber = DefaultCutterNumber(paperCode, portrait, longEdgeFeed);
    if (row) {
        paper.family = row->family;
        paper.paperWord = row->word;
    }
    return paper;
}

CString RenameCutterFormForPaper(std::u16string_view frontName, int paperCode, bool portrait, bool longEdgeFeed,
                                 const std::function<bool(const CString&)>& formExists)
{
    const CutterPaper paper = CutterPaperOf(paperCode, portrait, longEdgeFeed);
    if (paper.paperWord.empty())
        return {};
    const CString defaultNumber = platform::Format(u"%u", paper.defaultNumber);
    char16_t letter = portrait ? u'P' : u'L';
    CString number = defaultNumber;
    CString extension = u"DTD";
    // A front name that cannot be parsed leaves the letter from the page's orientation, the
    // default number and "DTD".
    if (const std::optional<CutterTemplateName> parts = ParseCutterTemplateName(frontName, kTemplateVoruVod)) {
        letter = parts->orientation;
        number = parts->number;
        extension = parts->extension;
    }
    const CString name = BuildCutterTemplateName(paper.family, paper.paperWord, letter, number, extension);
    if (formExists(name))
        return name;
    // This name is returned without asking whether it exists. It also serves a front name without
    // digits when the check finds no form by that name.
    return BuildCutterTemplateName(paper.family, paper.paperWord, letter, defaultNumber, extension);
}

CString RenameCutterFormForPaper(const OrvexDoc_struct& doc, std::u16string_view frontName, int paperCode,
                                 bool portrait, bool longEdgeFeed)
{
    const CString folder = GetFormsFolder(doc, true);
    return RenameCutterFormForPaper(frontName, paperCode, portrait, longEdgeFeed, [&folder](const CString& name) {
        // Any state other than NoSuchFile counts as an existing form.
        return FileExistsState(folder + name) != NoSuchFile;
    });
}

// The view points at constant text in the table or a literal, so it stays valid for the caller.
std::u16string_view CutterBrowsePattern(int paperCode)
{
    const CutterPaperRow* row = FindCutterPaperRow(paperCode);
    return row ? row->pattern : std::u16string_view(u"VUV*.dtd");
}
