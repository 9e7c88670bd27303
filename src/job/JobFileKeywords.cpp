/*
 * Splits a job setup file's line into what a reader needs: whether it is a comment, which keyword
 * opens it, and where that keyword stands in a fixed table. The functions share no state and work
 * on views, so an extracted keyword is valid only while the line's buffer lives. Comment lines
 * need testing first, since extraction would return "//" as a keyword.
 */
#include "job/JobFileKeywords.h"

#include <algorithm>
#include <array>

namespace {

// Sorted by code unit: the lower-case twins follow the upper-case keywords.
constexpr std::array<std::u16string_view, 77> kJobFileKeywordTable = {
    u"ACCLOG", u"ADVANCE", u"BANNER", u"BIND", u"BINDDETAILS", u"BLEED", u"BOOKLET",
    u"BOOKLETDETAILS", u"BOOKMARK", u"COLLATE", u"CONDACTION", u"CONDITIONS", u"CONTAINER", u"CROPMARKS",
    u"DATA", u"DEFAULTS", u"DEMOGRAPHICS", u"DESIGNROTATE", u"DOCUMENTS", u"DUPLEX", u"EMAIL", u"EXTFINISHER",
    u"FLEXMODE", u"FOLDDETAILS", u"FORMS", u"GOMISSING", u"IMAGES", u"LPR", u"MAILINGOMR", u"MAXCOPY",
    u"MULTIUP", u"NODATACOUNT", u"OFFICE", u"OFFSET", u"OPTIONS", u"ORDER", u"ORIENTATION", u"OUTPUTBIN",
    u"PAGENUMBER", u"PAPERSIZE", u"PCC", u"PDF5TH", u"PDF6TH", u"PDFCONDITION", u"PDFIMPOSITION", u"PDFINFO",
    u"PDFNONSPLIT", u"PDFPRINT", u"PDFPWD", u"PDFSPLITEOS", u"PDFSPLITPAGES", u"PDFSPLITTIME",
    u"PDFSUPPRESSNAME", u"PDFTHUMBNAIL", u"PLEXTOLERANCE", u"PRECACHE", u"PROFILE", u"PUNCHDETAILS",
    u"RESOURCESET", u"ROTATEDESIGN", u"SETDELIMITING", u"STAMPS", u"STAPLE", u"STAPLEDETAILS", u"TABS",
    u"TEMPLATE", u"TITLE", u"UNICODE", u"UNIQUEPDF", u"VFU", u"VORUVOD", u"email", u"lpr", u"pdfcondition", u"pdfprint",
    u"pdfsplitpages", u"pdfsplittime"};

// The binary search relies on this order; a keyword put in the wrong place stops the build.
static_assert(std::is_sorted(kJobFileKeywordTable.begin(), kJobFileKeywordTable.end()));

constexpr size_t kJobFileCommentScan = 512;

}  // namespace

int FindJobFileKeyword(std::u16string_view keyword)
{
    const auto found = std::lower_bound(kJobFileKeywordTable.begin(), kJobFileKeywordTable.end(), keyword);
    // lower_bound gives the first entry not below the keyword, so a miss can land on a neighbour:
    // "BINDING" lands on "BLEED" and yields -1.
    if (found == kJobFileKeywordTable.end() || *found != keyword)
        return -1;
    return static_cast<int>(found - kJobFileKeywordTable.begin());
}

std::u16string_view ExtractJobFileKeyword(std::u16string_view line)
{
    const size_t first = line.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos)
        return {};
    // For "  DUPLEX=SIMPLEX" first is 2 and end is 8, giving the six characters "DUPLEX".
    const size_t end = line.find_first_of(u" =", first);
    return line.substr(first, end == std::u16string_view::npos ? std::u16string_view::npos : end - first);
}

bool IsJobFileCommentLine(std::u16string_view line)
{
    const size_t scan = std::min(line.size(), kJobFileCommentScan);
    for (size_t i = 0; i < scan; ++i) {
        if (line[i] == u' ')
            continue;
        if (line[i] != u'/')
            return false;
        // The bound is the line's size, not scan, so the second slash may be the character just
        // past the scan limit.
        if (i + 1 < line.size() && line[i + 1] == u'/')
            return true;
    }
    // A line of nothing but blanks and single slashes says nothing.
    return scan == line.size();
}

// These keywords still have a table index, so a successful lookup alone does not mean support.
bool IsUnsupportedJobFileKeyword(std::u16string_view keyword)
{
    return keyword == u"FLEXMODE" || keyword == u"PDF6TH";
}
