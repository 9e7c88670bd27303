/*
 * Maps menu commands and list items to paper codes or sizes and writes a chosen size into a sheet
 * record. Both setters first check whether anything would change, then store the code, the flags
 * and the sides through WritePaperSides and mark the document as modified. Sizes travel as a long
 * and a short side; the record's portrait flag alone decides which becomes the width.
 */
#include "data/ui/PaperSizeCommands.h"

#include <algorithm>
#include <iterator>

#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "model/MultiUpSettings_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"
#include "units/Length.h"

namespace {

struct PaperPreset {
    unsigned command;
    int code;
};

constexpr PaperPreset kPaperPresets[] = {
    {33553, 0}, {33554, 1},  {33555, 6},  {33556, 7},  {33557, 8},  {33558, 9},  {33559, 18}, {33560, 2},
    {33561, 3}, {33562, 4},  {33563, 5},  {33569, 19}, {33570, 20}, {33571, 14}, {33572, 15}, {33725, 21},
};

// The index is the list item and the value its paper code, so item 6 gives code 14. The envelopes
// follow these 17 entries in the same list.
constexpr int kPageSizeListCodes[] = {0, 1, 2, 3, 4, 5, 14, 15, 6, 7, 8, 19, 9, 20, 18, 21, 22};

// 6 1/4, 6 3/4, 7 3/4, 8 5/8, #9, #10, #11, #12, #14, #16.
constexpr PaperSides kEnvelopeSizes[] = {
    {1800000, 1050000}, {1950000, 1088100}, {2250000, 1163100}, {2588100, 1088100}, {2663100, 1163100},
    {2850000, 1238100}, {3113100, 1350000}, {3300000, 1425000}, {3450000, 1500000}, {3600000, 1800000},
};

// Sorting the two sides makes the result independent of the orientation, so turning a page does
// not look like a new size.
PaperSides RecordPaperSides(const MultiUpSettings_record& record)
{
    const int32_t a = record.pageWidth.value;
    const int32_t b = record.pageHeight.value;
    return {std::max(a, b), std::min(a, b)};
}

void WritePaperSides(MultiUpSettings_record& record, PaperSides sides, uint32_t unit)
{
    // The flag must already hold the wanted orientation. In portrait, sides of 1800000 and 1050000
    // give a width of 1050000, stored as 1050 whole dots.
    const bool portrait = (record.flags & MultiUpSettings_record::kPortrait) != 0;
    const int32_t width = portrait ? sides.shortSide : sides.longSide;
    const int32_t height = portrait ? sides.longSide : sides.shortSide;
    record.pageWidth = value_unit::Resolved(width, unit);
    record.pageHeight = value_unit::Resolved(height, unit);
    record.pageWidthDots = static_cast<uint16_t>(Length::FromMilliDots(width).WholeDots());
    record.pageHeightDots = static_cast<uint16_t>(Length::FromMilliDots(height).WholeDots());
}

}  // namespace

std::optional<int> PaperPresetCode(unsigned commandId)
{
    for (const PaperPreset& preset : kPaperPresets)
        if (preset.command == commandId)
            return preset.code;
    return std::nullopt;
}

std::optional<int> PageSizeListCode(int item)
{
    if (item < 0 || item >= static_cast<int>(std::size(kPageSizeListCodes)))
        return std::nullopt;
    return kPageSizeListCodes[item];
}

std::optional<PaperSides> EnvelopeSize(int item)
{
    // Items continue after the page sizes: item 17 is the first envelope and item 26 the last.
    const int at = item - static_cast<int>(std::size(kPageSizeListCodes));
    if (at < 0 || at >= static_cast<int>(std::size(kEnvelopeSizes)))
        return std::nullopt;
    return kEnvelopeSizes[at];
}

int GetCurrentPaperSizeCode(const MultiUpSettings_record& record) { return GetPaperSizeCode(record, false); }

bool PaperSizeByCodeChanges(const MultiUpSettings_record& record, int code)
{
    const int old = GetCurrentPaperSizeCode(record);
    // A custom size has its sides only in the record; the others come from the code.
    const PaperSides oldSides = old == kPaperCustom ? RecordPaperSides(record) : PaperSizeFromIndex(old);
    const PaperSides sides = PaperSizeFromIndex(code);
    // Equal codes other than custom have equal sides, so comparing the sides matters only when
    // both codes are kPaperCustom.
    return old != code || oldSides.longSide != sides.longSide || oldSides.shortSide != sides.shortSide;
}

CStringArray FinishingTemplateForms(const CVplJob& job)
{
    CStringArray names;
    // Only template numbers 5 and 7 to 10 give names; the rest return an empty list.
    const uint32_t kind = job.sheet.templ.number;
    if (kind != 5 && (kind < 7 || kind > 10))
        return names;
    if (job.jobSets.empty() || job.jobSets[0].forms.empty())
        return names;
    // Only the first form of the first job set is looked at. Both its names are tested, and those
    // with the extension DTD in any case are returned, so the list holds none, one or two.
    const _form_record& first = job.jobSets[0].forms[0];
    for (const CString* name : {&first.name, &first.secondName}) {
        const std::optional<FileExtension> extension = FindFileExtension(*name);
        if (extension && platform::EqualsNoCase(extension->extension, u"DTD"))
            names.push_back(*name);
    }
    return names;
}

bool SetPaperSizeByCode(OrvexDoc_struct& doc, MultiUpSettings_record& record, int code)
{
    if (!PaperSizeByCodeChanges(record, code))
        return false;
    const PaperSides sides = PaperSizeFromIndex(code);
    SetPaperSizeCode(record, false, code);
    // Cleared first, so that moving from a custom size to a listed one does not leave the flag
    // behind.
    record.flags &= ~MultiUpSettings_record::kCustomPage;
    if (code == kPaperCustom)
        record.flags |= MultiUpSettings_record::kCustomPage;
    record.flags |= MultiUpSettings_record::kPageCodeSet | MultiUpSettings_record::kPageCodeGiven;
    // The unit follows the paper code, centimetres for metric codes and inches for the others.
    WritePaperSides(record, sides, IsMetricPaperCode(code) ? UnitCentimetre : UnitInch);
    doc.Modified = 1;
    return true;
}

// The longer side must come first: the record's sides are compared in that order, and swapped
// arguments would count as a change on each call.
bool SetCustomPaperSize(OrvexDoc_struct& doc, MultiUpSettings_record& record, int32_t longSide, int32_t shortSide)
{
    const PaperSides now = RecordPaperSides(record);
    if (GetCurrentPaperSizeCode(record) == kPaperCustom && now.longSide == longSide && now.shortSide == shortSide)
        return false;
    // Code and flag are set together, since GetCurrentPaperSizeCode is what later tells a custom
    // size from a listed one.
    SetPaperSizeCode(record, false, kPaperCustom);
    record.flags |= MultiUpSettings_record::kCustomPage;
    WritePaperSides(record, {longSide, shortSide}, UnitInch);
    doc.Modified = 1;
    return true;
}
