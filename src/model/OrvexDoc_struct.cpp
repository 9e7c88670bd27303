/*
 * Sets up a form document's record and puts its parts back to their starting values: the defaults
 * for new objects of each kind, the kind measurements, the orientation and the page setup.
 * ResetMeasurementTables runs ResetPageSetup and then adjusts the fresh page flags. The object
 * defaults read the page orientation and the workspace preferences when they are reset, so later
 * changes to either do not reach them by themselves. Lengths are stored as resolved records in
 * thousandths of a dot, mostly labelled with the preferred form unit.
 */
#include "model/OrvexDoc_struct.h"

#include <algorithm>
#include <bit>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "core/CStdioFileEx.h"
#include "model/PaperSizes.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/NameDictionary.h"
#include "units/Length.h"

// The shared cell holds 0 while the record lives and becomes 1 in the destructor, so whoever keeps
// a copy of the pointer can still tell that the record is gone.
OrvexDoc_struct::OrvexDoc_struct() : destroyedCell_(std::make_shared<int32_t>(0))
{
    RecordOffsets.SetSize(0, 16384);
    RecordFlags.SetSize(0, 128);
    for (auto& objects : UndoObjects)
        objects.SetSize(0, 64);
    RedoObjects.SetSize(0, 64);
}

OrvexDoc_struct::~OrvexDoc_struct()
{
    *destroyedCell_ = 1;
    FreeNameDictionary(*this);
}

namespace {

// Reset values of the kind measurement defaults: the first, then the others.
constexpr int32_t kKindResetFirst = 60000;
// Also the mark of an untouched slot: ApplyKindDefaults replaces a kind's measurement only while
// it still resolves to its reset value.
constexpr int32_t kKindResetOthers = 75000;

// Bit 6 of the preferences' OMR word: the OMR colour is CMYK.
constexpr uint32_t kOmrColourCmyk = 1u << 6;

// Two 16-bit widths in thousands of internal units, landscape then portrait.
constexpr int32_t kDefaultColumnWidths[2] = {2700, 1950};

int32_t FontMode(const OrvexDoc_struct& doc)
{
    return static_cast<int32_t>(doc.PageSetup.Orientation());
}

// Takes the old record by value and returns it changed, so callers pass the member they assign to
// and its remaining content survives the reset.
value_unit ResolvedZeroIn(value_unit record, uint32_t unit)
{
    record.flags = value_unit::kResolved;
    record.SetUnit(unit);
    record.value = 0;
    return record;  // the index word is left as it was
}

}  // namespace

void OrvexDoc_struct::ResetLineDefaults()
{
    LineDefault = LineDefaults{0, 0, 4, 0};
}

void OrvexDoc_struct::ResetBoxDefaults()
{
    BoxDefault = BoxDefaults{};
    BoxDefault.h1 = 4;
    BoxDefault.h5 = 25;
    BoxDefault.w8 = 1;
}

void OrvexDoc_struct::ResetCircleDefaults()
{
    CircleDefault = CircleDefaults{};
    CircleDefault.w1 = 15;
    CircleDefault.h2 = 4;
    CircleDefault.w7 = 1;
}

void OrvexDoc_struct::ResetPathDefaults()
{
    PathDefault = PathDefaults{0, 4, 0, 0, 0, 25, 1, 1, 0, 0, 1};
}

void OrvexDoc_struct::ResetTextDefaults()
{
    // Set member by member, not cleared as a whole like the box and circle defaults, because the
    // unit records must carry over their index words.
    TextDefaults& d = TextDefault;
    std::fill(std::begin(d.zeros), std::end(d.zeros), uint8_t{0});
    d.b1 = 0;
    d.h2 = 0;
    d.b3 = 0;
    d.fontMode = FontMode(*this);
    d.w5 = 9;
    d.w6 = 1;
    d.u7 = ResolvedZeroIn(d.u7, UnitLinesPerInch);
    d.u8 = ResolvedZeroIn(d.u8, UnitLinesPerInch);
    d.u9 = ResolvedZeroIn(d.u9, UnitLinesPerInch);
    d.u10 = ResolvedZeroIn(d.u10, UnitCharsPerInch);
    d.w11 = 0;
}

void OrvexDoc_struct::ResetLogoDefaults()
{
    LogoDefault = LogoDefaults{0, 0, FontMode(*this), 9, 1, 0, 1};
}

void OrvexDoc_struct::ResetImageDefaults()
{
    ImageDefault = ImageDefaults{0, FontMode(*this), 9, 1};
}

void OrvexDoc_struct::ResetDataBoxDefaults()
{
    DataBoxDefaults& d = DataBoxDefault;
    d.h0 = 0;
    d.w1 = 0;
    d.w2 = 6;
    std::fill(std::begin(d.sevenZeros), std::end(d.sevenZeros), 0);
    d.b10 = 1;
    d.w11 = 0;
    d.fontMode = FontMode(*this);
    d.w13 = 9;
    d.w14 = 1;
    d.u15 = ResolvedZeroIn(d.u15, UnitLinesPerInch);
    d.u16 = ResolvedZeroIn(d.u16, UnitLinesPerInch);
    d.u17 = ResolvedZeroIn(d.u17, UnitLinesPerInch);
    d.u18 = ResolvedZeroIn(d.u18, UnitCharsPerInch);
    d.w19 = 0x10000;
    d.w20 = 0x190000;
    d.w21 = 0;
    d.w22 = 1;
    d.w23 = 0;
}

void OrvexDoc_struct::ResetGraphDefaults()
{
    // The words are told apart only by position, so inserting or dropping one shifts the meaning
    // of those after it.
    GraphDefault.words = {0, 9, 1, 1, 0, 0, 0, 1, 0, 2, 100, 0, 100, 10, 2, 0, 0, 30, 40, 140, 0, 35, 0, 0, 0, 1};
}

void OrvexDoc_struct::ResetOmrDefaults()
{
    const uint32_t word = GetWorkspace()->m_Preferences.OmrWord;
    OmrDefaults& d = OmrDefault;
    d = OmrDefaults{};
    // The settings are packed in one word. For 0x50A48, bits 2 and 3 give w0 = 2, bits 8 to 15
    // give h1 = 10, bits 16 to 19 give w12 = 5, and bit 6 is set, so the colour is read as CMYK.
    d.w0 = static_cast<int32_t>((word >> 2) & 3);
    d.h1 = static_cast<int16_t>((word >> 8) & 0xFF);
    d.w2 = 1;
    d.w4 = 0x10000;
    d.h5 = 1;
    d.h6 = 1;
    d.h7 = 1;
    d.w12 = static_cast<int32_t>((word >> 16) & 0xF);
    d.w14 = 25;
    const bool cmyk = (word & kOmrColourCmyk) != 0;
    ColorReference reference;
    FindOrAddDocColor(*this, false, GetWorkspace()->m_Preferences.OmrColour, reference, -1, cmyk);
    // Keeps the whole reference bit for bit, not just its slot; this compiles only while
    // ColorReference is as large as an int32_t and trivially copyable.
    d.colourSlot1 = std::bit_cast<int32_t>(reference);
    d.colourSlot2 = std::bit_cast<int32_t>(reference);
    d.b18 = 1;
}

void OrvexDoc_struct::ResetObjectDefaults()
{
    ResetLineDefaults();
    ResetBoxDefaults();
    ResetCircleDefaults();
    ResetPathDefaults();
    ResetTextDefaults();
    ResetLogoDefaults();
    ResetImageDefaults();
    ResetDataBoxDefaults();
    ResetGraphDefaults();
    ResetOmrDefaults();
}

// Takes the current grid's origins as the kind's measurements. In portrait, kind 6 gets originY in
// slot 1 if that still resolves to 75000, and originX goes to slot 3; landscape swaps the two
// origins. Slot 3 is shared by the kinds and overwritten each time.
void OrvexDoc_struct::ApplyKindDefaults(int unitKind)
{
    const size_t slot = unitKind == 5 ? 0 : unitKind == 6 ? 1 : 2;
    const int32_t resetValue = unitKind == 5 ? kKindResetFirst : kKindResetOthers;
    const bool atReset = ResolveValueUnit(*this, KindMeasurements[slot]) == resetValue;
    if (PageSetup.IsPortrait()) {
        if (atReset)
            KindMeasurements[slot] = CurrentGrid.originY;
        KindMeasurements[3] = CurrentGrid.originX;
        return;
    }
    if (atReset)
        KindMeasurements[slot] = CurrentGrid.originX;
    KindMeasurements[3] = CurrentGrid.originY;
}

void OrvexDoc_struct::SetOrientation(int portrait)
{
    const uint32_t bit = portrait ? 1u : 0u;
    if ((PageSetup.flags & MultiUpSettings_record::kPortrait) == bit)
        return;
    // Bit 26 follows the portrait bit, so both are cleared and set together. This happens even
    // when KeepUnits stops the widths below from being reset.
    PageSetup.flags = (PageSetup.flags & ~(MultiUpSettings_record::kPortrait | (1u << 26))) | bit | (bit << 26);
    if (KeepUnits & 1)
        return;
    const uint32_t unit = GetWorkspace()->m_Preferences.FormUnit();
    // Indexed by the new orientation bit: landscape gets 2700 dots, stored as 2700000, and
    // portrait 1950 dots.
    ColumnWidthSetting = value_unit::Resolved(Length::FromDots(kDefaultColumnWidths[bit]).MilliDots(), unit);
    SecondWidthSetting = value_unit::Resolved(600000, unit);
}

void OrvexDoc_struct::ResetMeasurementTables()
{
    // The font table is left alone: a form loaded into this record again
    // still finds its font and logo numbers, which the loader renumbers.
    const uint32_t unit = GetWorkspace()->m_Preferences.FormUnit();
    KindMeasurements[0] = value_unit::Resolved(kKindResetFirst, unit);
    KindMeasurements[1] = value_unit::Resolved(kKindResetOthers, unit);
    KindMeasurements[2] = value_unit::Resolved(kKindResetOthers, unit);
    KindMeasurements[3] = value_unit::Resolved(110000, unit);
    // Has to come before the flag changes below, since it replaces the whole page setup and would
    // wipe them out.
    ResetPageSetup();
    Title.clear();
    Strings[2].clear();
    PageSetup.flags &= ~((3u << 26) | MultiUpSettings_record::kResolution240);
    if (Settings.paperKind == 2)
        PageSetup.flags |= MultiUpSettings_record::kResolution240;
    if (Settings.portrait >= 0)
        PageSetup.flags |= 1u << 26;
    // The document's option and flag words are reset by InitDefaults.
}

void OrvexDoc_struct::ResetPageSetup()
{
    const bool keepSheet = (PageSetup.flags & MultiUpSettings_record::kCustomSheet) != 0;
    // Copied before the setup is cleared, because a custom sheet's flag and size are the only
    // parts of it that outlive the reset.
    const MultiUpSettings_record kept = PageSetup;
    CurrentGrid = grid_specification{};
    PageSetup = MultiUpSettings_record{};
    std::fill(std::begin(NamedValues), std::end(NamedValues), NamedValue{});
    // Empties the colour table, so colour references taken earlier, such as those in the OMR
    // defaults, have to be made again afterwards.
    Colours = DocColorTable{};
    PageWidth = 0;
    PageHeight = 0;
    if (keepSheet) {
        PageSetup.flags |= MultiUpSettings_record::kCustomSheet;
        PageSetup.sheetWidth = kept.sheetWidth;
        PageSetup.sheetHeight = kept.sheetHeight;
    }
    UpdatePaperSizeCodes(*this, false);
    if (keepSheet)
        UpdatePaperSizeCodes(*this, true);
}
