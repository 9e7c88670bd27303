/*
 * Holds the calculations behind the wizard's pages: cleaning form names, reading page size texts,
 * finding room for a bleed and turning templates and page records by a quarter. Bleeds, gaps and
 * margins are worked out in internal units, while page sizes are compared in whole dots. To check
 * a design file, it is read into a scratch document whose page setup goes through the same
 * comparison as any other record. The turning functions change their argument in place, exchanging
 * the fields that belong together in one call.
 */
#include "wizard/TemplatePageRules.h"

#include <algorithm>
#include <utility>

#include "core/FileNames.h"
#include "data/FileNameChecks.h"
#include "model/MeasurementTexts.h"
#include "model/ProjectFolders.h"
#include "imposition/VoruVodLimits.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/files/FileSystem.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr std::u16string_view kDuplexSuffix = u" Duplex";
constexpr size_t kPageSizeNumberLimit = 127;
constexpr int32_t kGapTolerance = 500;

bool IsSizeSeparator(char16_t c)
{
    return c == u' ' || c == u'x' || c == u'X';
}

bool IsDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// One side of the bleed room: the margins with one up, else the gap.
int32_t BleedRoomAcross(int32_t count, int32_t marginA, int32_t marginB, int32_t pitch, int32_t size, int32_t a)
{
    // The value a is the template's bleed. With 3 ups, margins of 100, pitch 1100, size 1050 and a
    // = 75 the gap is 1100 - 1050 + 150 = 200. The margin lies between 75 and 150, so it does not
    // limit the room and the result is min(200, 150) = 150. A margin of 50 would give 50.
    const int32_t smaller = std::min(marginA, marginB);
    if (count <= 1)
        return smaller;
    // Several ups without a pitch have no known gap, so no room is granted.
    if (pitch <= 0)
        return 0;
    const int32_t gap = pitch - size + 2 * a;
    if (smaller >= a && smaller <= 2 * a)
        return std::min(gap, 2 * a);
    return std::min(smaller, gap);
}

int32_t GapOfTemplate(int32_t pitch, int32_t size, uint32_t count, int32_t trailingMargin)
{
    // A difference of 20 units or less does not count as a gap. Then several ups have gap 0, and a
    // single up has its trailing margin instead.
    if (pitch > 0 && pitch - size > 20)
        return pitch - size;
    return count > 1 ? 0 : trailingMargin;
}

}  // namespace

bool EnsureDtdExtension(CString& name)
{
    if (name.empty())
        return false;
    const NameAndExtension parts = SplitFileExtension(name);
    if (platform::EqualsNoCase(parts.extension, u"dtd"))
        return false;
    // The old extension is replaced, not kept: Card.txt becomes Card.dtd.
    name = parts.name + u".dtd";
    return true;
}

CString SetDuplexSuffix(std::u16string_view name, bool duplex)
{
    // The name must be longer than the suffix, so taking the suffix off never leaves an empty
    // name.
    const bool hasSuffix = name.size() > kDuplexSuffix.size()
        && platform::EqualsNoCase(name.substr(name.size() - kDuplexSuffix.size()), kDuplexSuffix);
    if (hasSuffix && !duplex)
        return CString(name.substr(0, name.size() - kDuplexSuffix.size()));
    if (!hasSuffix && duplex)
        return CString(name) + CString(kDuplexSuffix);
    return CString(name);
}

PageSizeTexts SplitPageSizeText(std::u16string_view text)
{
    PageSizeTexts result;
    CString number;
    bool open = false;
    bool point = false;
    bool haveWidth = false;
    // The first finished number becomes the width, a later one the height. In "3.5x2" the x closes
    // 3.5 as the width, and the 2, still open at the end of the text, becomes the height after the
    // loop.
    const auto close = [&] {
        if (!haveWidth) {
            result.width = number;
            haveWidth = true;
        } else {
            result.height = number;
        }
        number.clear();
        open = point = false;
    };
    bool ended = false;
    for (size_t i = 0; i < text.size() && !ended; ++i) {
        const char16_t c = text[i];
        // Inside a number that has a point, other characters are skipped, so "3.5in x 2" still
        // reads 3.5 and 2.
        if (open) {
            if (IsDecimalDigit(c) || (c == u'.' && !point)) {
                point = point || c == u'.';
                // Further digits are dropped but still belong to the number.
                if (number.size() < kPageSizeNumberLimit)
                    number.push_back(c);
            } else if (IsSizeSeparator(c)) {
                close();
                // Anything after the height is not read.
                if (!result.height.empty())
                    return result;
            } else if (!point) {
                ended = true;  // the open number still counts
            }
        } else if (IsDecimalDigit(c) || c == u'.') {
            open = true;
            point = c == u'.';
            number.push_back(c);
        } else if (!IsSizeSeparator(c)) {
            ended = true;
        }
    }
    if (open && result.height.empty())
        result.height = number;
    return result;
}

bool PageSizeTextMatchesRecord(OrvexDoc_struct& doc, const MultiUpSettings_record& record,
                               std::u16string_view text, uint32_t unit)
{
    const PageSizeTexts texts = SplitPageSizeText(text);
    const int32_t width = MilliDotsToDots(ParseMeasurement(doc, texts.width, unit, 0, 0));
    const int32_t height = MilliDotsToDots(ParseMeasurement(doc, texts.height, unit, 0, 1));
    // The order counts: 3.5 x 2 does not match a record of 2 x 3.5.
    return width == record.pageWidthDots && height == record.pageHeightDots;
}

bool DesignFileMatchesPageSize(OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view text,
                               uint32_t unit)
{
    const auto path = ResolveResourcePath(doc, name, 1, false);
    if (!path || !platform::IsExistingFile(*path))
        return false;
    // The file is read into its own document, so doc serves only for the folder and the
    // measurement texts.
    CDravikDoc scratch;
    if (!scratch.ReadDesignFile(*path, u"DTD"))
        return false;
    return PageSizeTextMatchesRecord(doc, scratch.PageSetup, text, unit);
}

int32_t BleedRoomOfTemplate(const ImportTemplateStructure& templ, int32_t defaultBleed)
{
    const int32_t a = templ.hasBleed ? templ.bleed : 0;
    const int32_t across = BleedRoomAcross(static_cast<int32_t>(templ.upColumns), templ.marginLeft,
                                           templ.marginRight, templ.pitchHorizontal, templ.designWidth, a);
    const int32_t down = BleedRoomAcross(static_cast<int32_t>(templ.upRows), templ.marginTop, templ.marginBottom,
                                         templ.pitchVertical, templ.designHeight, a);
    // Twice the default goes into the minimum because the result is halved; room of 150 with a
    // default of 100 gives 75.
    return std::min({across, down, 2 * defaultBleed}) / 2;
}

std::optional<int32_t> BleedProposalForGaps(const ImportTemplateStructure& templ, int32_t designWidth,
                                            int32_t designHeight, int32_t bleed)
{
    if (templ.type != kTemplateVoruVod || (templ.upRows <= 1 && templ.upColumns <= 1))
        return std::nullopt;
    const int32_t gapH = GapOfTemplate(templ.pitchHorizontal, designWidth, templ.upColumns, templ.marginRight);
    const int32_t gapV = GapOfTemplate(templ.pitchVertical, designHeight, templ.upRows, templ.marginBottom);
    // A gap may fall short of the bleed by up to 500 units: for a bleed of 12500, gaps of 12000
    // pass, while 11999 brings a proposal.
    if (gapH >= bleed - kGapTolerance && gapV >= bleed - kGapTolerance)
        return std::nullopt;
    return std::min(gapH, gapV);
}

bool ToggleTemplateOrientationLetter(CString& baseName)
{
    // Counts one to five digits at the end; a sixth digit makes the name unfit. In Form1L_250
    // there are three, the underscore is at index 6 and the letter at 5, giving Form1P_250.
    size_t digits = 0;
    while (digits < 5 && digits < baseName.size() && IsDecimalDigit(baseName[baseName.size() - 1 - digits]))
        ++digits;
    if (digits == 0 || digits == baseName.size())
        return false;
    if (digits == 5 && baseName.size() > 5 && IsDecimalDigit(baseName[baseName.size() - 6]))
        return false;
    const size_t underscore = baseName.size() - 1 - digits;
    // The underscore may not come first, since the letter before it is read next.
    if (baseName[underscore] != u'_' || underscore == 0)
        return false;
    char16_t& letter = baseName[underscore - 1];
    // A small p only becomes P here; the next call makes it L.
    if (letter == u'L' || letter == u'l' || letter == u'p') {
        letter = u'P';
        return true;
    }
    if (letter == u'P') {
        letter = u'L';
        return true;
    }
    return false;
}

uint32_t RotateTemplateQuarterTurn(ImportTemplateStructure& templ, uint32_t paperOrientation, bool formFlag)
{
    std::swap(templ.upRows, templ.upColumns);
    // These sheets turn the other way, but only when the cutter form is turned too.
    const bool reversed = formFlag
        && (templ.longEdgeFeed || templ.name.find(u"11x8.5") != CString::npos
            || templ.name.find(u"A4/L") != CString::npos);
    const bool even = (paperOrientation & 1) == 0;
    const bool clockwise = even != reversed;
    // All four are copied first, as each assignment below overwrites a margin that another one
    // needs.
    const int32_t left = templ.marginLeft, top = templ.marginTop, right = templ.marginRight,
                  bottom = templ.marginBottom;
    if (clockwise) {
        templ.marginTop = left;
        templ.marginRight = top;
        templ.marginBottom = right;
        templ.marginLeft = bottom;
    } else {
        templ.marginLeft = top;
        templ.marginBottom = left;
        templ.marginRight = bottom;
        templ.marginTop = right;
    }
    // Codes go in pairs, 0 with 1 and 2 with 3. As an odd code also reverses the direction, a
    // second call with the returned code brings the margins back.
    const uint32_t turned = even ? paperOrientation + 1 : paperOrientation - 1;
    if (templ.multiUpMode == kMultiUpRows)
        templ.multiUpMode = kMultiUpColumns;
    else if (templ.multiUpMode == kMultiUpColumns)
        templ.multiUpMode = kMultiUpRows;
    // The pitches follow the rows and columns exchanged above; the paper and design sizes are left
    // as they are.
    std::swap(templ.pitchHorizontal, templ.pitchVertical);
    if (formFlag) {
        if (!templ.layoutForm1.empty()) {
            // The extension comes off first because the letter is looked for before digits at the
            // very end of the name.
            const NameAndExtension parts = SplitFileExtension(templ.layoutForm1);
            CString base = parts.name;
            if (ToggleTemplateOrientationLetter(base))
                templ.layoutForm1 = base + u"." + parts.extension;
        }
        ToggleFeedCode(templ.feedCode);
    }
    return turned;
}

void TurnSettingsRecordQuarter(MultiUpSettings_record& record)
{
    std::swap(record.virtualWidth, record.virtualHeight);
    std::swap(record.pageWidth, record.pageHeight);
    record.flags ^= MultiUpSettings_record::kPortrait;
    const uint32_t bit26 = 1u << 26, bit27 = 1u << 27;
    // Bit 26 changes at each call; bit 27 is cleared along with it but never set here.
    if (record.flags & bit26)
        record.flags &= ~(bit26 | bit27);
    else
        record.flags |= bit26;
}

CString TypedFormFileName(CString typed)
{
    // The text was passed by value, so the caller's own text stays as typed.
    EnsureDtdExtension(typed);
    StripInvalidFileNameChars(typed, false);
    return typed;
}
