#include "pdf/run/UpBoxLayout.h"

#include <algorithm>
#include <limits>

#include "data/BoxRunPlan.h"
#include "data/DataBoxMerge.h"
#include "data/MergedDataBoxLayout.h"
#include "data/RecordFields.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/DataFieldTable.h"
#include "model/DataFileFormat.h"
#include "model/FieldReferences.h"
#include "model/MergedRecord.h"
#include "model/dataTable.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"

namespace {

// A measure no layout leaves: a box that still holds it after its layout
// kept what the ups before left.
constexpr uint16_t kUpBoxLayoutUnknown = std::numeric_limits<uint16_t>::max();

constexpr uint32_t kUpBoxLayoutRowsThatCompute = kRowBarcodeMask | kRowCalculation | kRowSecondsAsTime |
                                                 kRowConcatenated | kRowConditionalVariable | kRowSystemVariable |
                                                 kRowConditionalField | kRowSetByCondition;

bool UpBoxLayoutFontMeasured(const CDravikDoc& doc, int number)
{
    if (number < 1 || number > kLastLogoNumber)
        return false;
    const font_record* record = SlotOrFontZero(doc.FontTable, number);
    return record != nullptr && (record->Has(kFontFixedPitch) || !record->widths.empty());
}

// Every reference of the text names a plain data field, and nothing else
// in it starts one.
bool UpBoxLayoutPlainReferences(const CDravikDoc& doc, std::u16string_view text)
{
    const DataFieldTable& table = doc.DataState.fields;
    while (!text.empty()) {
        const FieldReferenceScan scan = FindNextFieldReference(table, text);
        if (!scan.found)
            return text.find(u'$') == std::u16string_view::npos;
        if (scan.end < scan.start || scan.rowIndex < 0 || scan.rowIndex >= table.Count())
            return false;
        const dataTable& row = table.rows[scan.rowIndex];
        if (!row.isDataField || row.isVariable || (row.flags & kUpBoxLayoutRowsThatCompute) != 0)
            return false;
        text = text.substr(static_cast<size_t>(scan.end) + 1);
    }
    return true;
}

bool UpBoxLayoutPlainBox(const CDravikDoc& doc, const CFormDataBox& box)
{
    if (box.formulaBox || box.conditionalText || box.columnWidthOn || box.lineFitting || box.usps4State ||
        box.runs.IsEmpty() || (box.columns && box.flagI) || box.gridNumber < 0)
        return false;
    // A symbol's layout measures no text: its symbology sizes it for the
    // data, and it is encoded where it is drawn.
    const bool measured = !box.IsBarcode();
    for (const text_data_record& run : box.runs) {
        if (measured && run.SetsFont() && !UpBoxLayoutFontMeasured(doc, run.fontNumber))
            return false;
        if (!UpBoxLayoutPlainReferences(doc, run.text))
            return false;
    }
    // A run without a font mark is measured in font 1.
    return !measured || box.runs[0].SetsFont() || UpBoxLayoutFontMeasured(doc, 1);
}

bool UpBoxLayoutByteCharacters(const OCArray<text_data_record>& runs)
{
    // The high bytes of every character gathered: a loop without an early
    // way out, which the compiler does many characters at a time (in their
    // own width, not widened).
    for (const text_data_record& run : runs) {
        char16_t high = 0;
        for (const char16_t c : run.text)
            high |= c;
        if (high > 255)
            return false;
    }
    return true;
}

}  // namespace

bool DrawerMayMergeBoxes(const CDravikDoc& doc, const std::vector<CFormDataBox*>& walkBoxes,
                         const std::vector<UpBoxTarget>& targets)
{
    if (doc.GridCount > 1 || PlacesFieldsByColumn(doc.DataState))
        return false;
    const auto plain = [&doc](const CFormDataBox* box) { return UpBoxLayoutPlainBox(doc, *box); };
    return std::all_of(walkBoxes.begin(), walkBoxes.end(), plain) &&
           std::all_of(targets.begin(), targets.end(), [&](const UpBoxTarget& t) { return plain(t.box); });
}

// One box's layouts in the walk's order, on a copy of its own, and the
// boxes of the up's list that show them.
struct UpBoxLayout::Chain {
    CFormDataBox* box = nullptr;  // whose design merges and whose copy this is
    std::unique_ptr<CFormDataBox> copy;
    std::vector<CFormDataBox*> shownBy;  // copies of the list that show the walk's merge
    bool showsWalk = false;              // a copy of the list that shows the walk's merge
    bool measuresText = true;            // not a symbol
    BoxRunPlan plan;                     // its template's references, when they can be planned
    bool planned = false;

    Chain(CFormDataBox* source, bool copyShowingWalk)
        : box(source), copy(std::make_unique<CFormDataBox>(*source)), showsWalk(copyShowingWalk),
          measuresText(!source->IsBarcode())
    {
    }
    Chain(const Chain& other)
        : box(other.box), copy(std::make_unique<CFormDataBox>(*other.copy)), shownBy(other.shownBy),
          showsWalk(other.showsWalk), measuresText(other.measuresText), plan(other.plan), planned(other.planned)
    {
    }
    Chain(Chain&&) noexcept = default;
};

UpBoxLayout::UpBoxLayout(CDravikDoc& doc, const std::vector<CFormDataBox*>& walkBoxes,
                         const std::vector<UpBoxTarget>& targets)
    : doc_(doc), laidOut_(std::make_unique<MergedRecord>())
{
    walkChains_.reserve(walkBoxes.size());
    for (CFormDataBox* box : walkBoxes)
        walkChains_.emplace_back(box, false);
    for (const UpBoxTarget& target : targets) {
        if (target.loadSource == target.box)
            continue;
        ownChains_.emplace_back(target.box, target.loadSource != nullptr);
        if (target.loadSource != nullptr)
            for (Chain& chain : walkChains_)
                if (chain.box == target.loadSource)
                    chain.shownBy.push_back(target.box);
    }
}

UpBoxLayout::UpBoxLayout(const UpBoxLayout& other)
    : doc_(other.doc_), walkChains_(other.walkChains_), ownChains_(other.ownChains_),
      laidOut_(std::make_unique<MergedRecord>())
{
}

UpBoxLayout::~UpBoxLayout() = default;

void UpBoxLayout::ForgetCarried()
{
    for (std::vector<Chain>* chains : {&walkChains_, &ownChains_})
        for (Chain& chain : *chains)
            chain.copy->measuredWidth = chain.copy->measuredHeight = kUpBoxLayoutUnknown;
}

void UpBoxLayout::Carry(const MergedRecord& merged, bool ownCopies)
{
    const auto carry = [&merged](Chain& chain) {
        if (const MergedBoxSize* size = merged.SizeOf(*chain.box)) {
            chain.copy->measuredWidth = size->measuredWidth;
            chain.copy->measuredHeight = size->measuredHeight;
            chain.copy->boxWidth = size->boxWidth;
            chain.copy->boxHeight = size->boxHeight;
        }
    };
    std::for_each(walkChains_.begin(), walkChains_.end(), carry);
    if (ownCopies)
        std::for_each(ownChains_.begin(), ownChains_.end(), carry);
}

void UpBoxLayout::GiveCarriedToBoxes() const
{
    for (const std::vector<Chain>* chains : {&walkChains_, &ownChains_})
        for (const Chain& chain : *chains) {
            chain.box->measuredWidth = chain.copy->measuredWidth;
            chain.box->measuredHeight = chain.copy->measuredHeight;
            chain.box->boxWidth = chain.copy->boxWidth;
            chain.box->boxHeight = chain.copy->boxHeight;
        }
}

bool UpBoxLayout::LayOut(Chain& chain, RecordFields& fields, ConditionEvaluator& conditions, bool fontFiles)
{
    CFormDataBox& copy = *chain.copy;
    const OCArray<text_data_record>& runs = Merge(chain, fields, conditions);
    // The font files are measured through state of the main thread's.
    if (!fontFiles && chain.measuresText && !UpBoxLayoutByteCharacters(runs))
        return false;
    LayOutMergedDataBox(doc_, *laidOut_, copy);
    return copy.measuredWidth != kUpBoxLayoutUnknown && copy.measuredHeight != kUpBoxLayoutUnknown;
}

const OCArray<text_data_record>& UpBoxLayout::Merge(Chain& chain, RecordFields& fields, ConditionEvaluator& conditions)
{
    const CFormDataBox& box = *chain.box;
    const DataFieldTable& table = fields.Doc().fields;
    // The template is the same for every record: its references are found
    // once, and each record's runs take the room of the record's before.
    if (!box.conditionalText && !box.columnWidthOn && !box.lineFitting) {
        if (!chain.plan.IsFor(table, box.runs))
            chain.planned = chain.plan.Make(table, box.runs);
        if (chain.planned) {
            OCArray<text_data_record>& runs = laidOut_->ShowInPlace(*chain.copy);
            chain.plan.MergeInto(fields, box.rightToLeft != 0, runs);
            return runs;
        }
    }
    return laidOut_->Show(*chain.copy, MergeDataBoxRuns(fields, conditions, box, box.runs));
}

void UpBoxLayout::ShowLaidOut(Chain& chain, CFormDataBox& box, MergedRecord& merged)
{
    const MergedRecord& laidOut = *laidOut_;
    const OCArray<text_data_record>* runs = laidOut.Find(*chain.copy);
    const MergedBoxSize* size = laidOut.SizeOf(*chain.copy);
    const MergedBoxSize kept = size != nullptr ? *size : MergedBoxSize::Of(*chain.copy);
    // The up reads the copy's runs where they lie until its drawing ends:
    // nothing is copied into the up's room, which another thread last held.
    merged.ShowLent(box, *runs);
    merged.KeepSize(box, kept);
}

bool UpBoxLayout::MergeAndLayOut(RecordFields& fields, ConditionEvaluator& conditions, MergedRecord& merged,
                                 bool ownCopies, bool fontFiles)
{
    bool known = true;
    for (Chain& chain : walkChains_) {
        known = LayOut(chain, fields, conditions, fontFiles) && known;
        if (!ownCopies)
            for (CFormDataBox* shownBy : chain.shownBy)
                ShowLaidOut(chain, *shownBy, merged);
        // The walk's box keeps its merge in the up's record, as the walk's
        // record did, drawn or not.
        ShowLaidOut(chain, *chain.box, merged);
    }
    for (Chain& chain : ownChains_) {
        if (chain.showsWalk && !ownCopies)
            continue;
        known = LayOut(chain, fields, conditions, fontFiles) && known;
        ShowLaidOut(chain, *chain.box, merged);
    }
    return known;
}
