/*
 * Moves the fonts of a text or data box to their twins in the object's orientation. The Remap
 * functions turn down barcodes, work out the orientation code and build one OrientedFontCache for
 * the call, which the walks over runs, branches and rules share. The cache asks the given lookup
 * or, without one, GetOrientedFontNumber, which may define a new font in the document's table.
 * Runs and rules are changed in place.
 */
#include "fonts/OrientedFonts.h"

#include "model/ConditionNode.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "fonts/PrinterFontVariants.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/MergedRecord.h"
#include "model/OrvexDoc_struct.h"
#include "model/text_data_record.h"

namespace {

// Runs naming a font of another orientation take that font's oriented twin.
bool OrientedFontsRemapRuns(OCArray<text_data_record>& runs, OrvexDoc_struct& doc, OrientedFontCache& cache, int code)
{
    bool changed = false;
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (!(run.flags & text_data_record::kSetsFont))
            continue;
        if (FontNumberOrientation(doc.FontTable, run.fontNumber) == code)
            continue;
        const int number = cache.Resolve(run.fontNumber);
        if (number >= 0)
            run.fontNumber = static_cast<int16_t>(number);
        // Set even when the lookup found no twin and the run keeps its number: the result says
        // that a font of another orientation was met.
        changed = true;
    }
    return changed;
}

OrientedFontCache::Lookup OrientedFontsLookup(OrvexDoc_struct& doc, const OrientedFontCache::Lookup& given)
{
    if (given)
        return given;
    // Holds the document by reference, so the function must not outlive it. The name that the
    // lookup builds is dropped.
    return [&doc](int number, int code) {
        CString name;
        return GetOrientedFontNumber(number, code, name, doc);
    };
}

// The orientation code of a text, an orientation of 4 meaning as the page.
int OrientedFontsCode(const OrvexDoc_struct& doc, const CFormText& text)
{
    if (text.fontOrientation == 4) {
        // The code is 0 to 3 in each case; a page value of 4 becomes 1, where the mask alone would
        // make it 0.
        const int page = static_cast<int>(doc.PageSetup.Orientation());
        return page == 4 ? 1 : page & 3;
    }
    return text.fontOrientation & 3;
}

// The text branches of a conditional box; `first` takes the first font a
// branch starts with once remapped (0 while none).
bool OrientedFontsRemapBranches(OCArray<text_condition>& nodes, OrvexDoc_struct& doc, OrientedFontCache& cache,
                               int code, int& first)
{
    bool changed = false;
    for (text_condition& node : nodes) {
        if (node.node_type == kNodeTextRuns && node.text_runs) {
            // The call stands before the "or" so that it runs even after an earlier change; the
            // other way round, later branches would be skipped.
            changed = OrientedFontsRemapRuns(*node.text_runs, doc, cache, code) || changed;
            // Read after the remap, so this is the new number. The first one found in tree order
            // stays, a node coming before its children.
            if (first == 0 && !node.text_runs->IsEmpty() && (*node.text_runs)[0].SetsFont())
                first = (*node.text_runs)[0].fontNumber;
        }
        if (node.children)
            changed = OrientedFontsRemapBranches(*node.children, doc, cache, code, first) || changed;
    }
    return changed;
}

// The fonts that a box's rules choose, each of its own.
bool OrientedFontsRemapRules(OCArray<rcd_condition_tree>& nodes, OrvexDoc_struct& doc, OrientedFontCache& cache, int code)
{
    bool changed = false;
    for (rcd_condition_tree& node : nodes) {
        // A rule that keeps the current font, or whose number is not positive, is left as it is.
        if (node.node_type == kNodeFontFormat && node.use_current_font == 0 && node.font_number > 0 &&
            FontNumberOrientation(doc.FontTable, node.font_number) != code) {
            const int number = cache.Resolve(node.font_number);
            if (number >= 0)
                node.font_number = static_cast<int16_t>(number);
            changed = true;
        }
        if (node.children)
            changed = OrientedFontsRemapRules(*node.children, doc, cache, code) || changed;
    }
    return changed;
}

void OrientedFontsSetFirst(OCArray<text_data_record>& runs, int font)
{
    if (!runs.IsEmpty() && runs[0].SetsFont())
        runs[0].fontNumber = static_cast<int16_t>(font);
}

}  // namespace

int OrientedFontCache::Resolve(int number)
{
    const size_t slot = static_cast<size_t>(number) & 0xFF;
    if (known_[slot] != 0)
        return known_[slot];
    const int found = lookup_(number, code_);
    // Zero marks an unknown font, so a failed lookup is not stored and the next run with that font
    // asks again.
    if (found >= 0)
        known_[slot] = static_cast<int16_t>(found);
    return found;
}

int GetOrientedFontNumber(int number, int code, CString& name, OrvexDoc_struct& doc)
{
    name.clear();
    // A number outside the table and an empty slot are treated alike: the name stays empty and the
    // number is returned.
    font_record* entry = number >= 0 && number < kFontSlotCount ? doc.FontTable.fontSlots[static_cast<size_t>(number)]
                                                                 : nullptr;
    int result = number;
    if (!entry) {
        // A gap in the table: the number stays.
    } else if (font_record& record = *entry; record.Has(kFontPrinterTemplate)) {
        // A printer font is the same family, size and style under the
        // identifier of the other orientation; one without a name keeps n.
        const CString variant = GetFontVariantName(&record);
        const DecodedFontName decoded = variant.empty() ? DecodedFontName{} : DecodePrinterFontName(doc, variant);
        if (decoded.decoded) {
            name = MakePrinterFontIdentifier(doc, decoded.baseName, RequestForDecodedName(decoded, code));
            result = FindFontNumber(doc, name);
            // A number above the font count means that the search did not find the name. The font
            // is then defined, and a negative answer from that is passed on without being marked
            // used.
            if (result > doc.FontTable.fontCount)
                result = DefineFontSlot(doc, name, false, false, false);
        }
    } else {
        // A Windows font: the oriented name is built from its own name.
        name = GetFontVariantName(&record);
        // The name goes in holding the font's own variant name, and a false return still leads to
        // the search when the name is not empty.
        if (MakeOrientedFontName(doc, record, code, false, name) || !name.empty()) {
            result = FindFontNumber(doc, name);
            if (result > doc.FontTable.fontCount)
                result = DefineFontSlot(doc, name, false, false, false);
            // The ribbon lists families, which the oriented name leaves as they are.
        }
    }
    if (result >= 0)
        MarkFontUsed(doc, result);
    return result;
}

bool RemapTextRunFonts(OrvexDoc_struct& doc, CFormText& text, const OrientedFontCache::Lookup& lookup)
{
    if (text.IsBarcode())
        return false;
    const int code = OrientedFontsCode(doc, text);
    OrientedFontCache cache(code, OrientedFontsLookup(doc, lookup));
    return OrientedFontsRemapRuns(text.runs, doc, cache, code);
}

bool RemapDataBoxRunFonts(OrvexDoc_struct& doc, CFormDataBox& box, const OrientedFontCache::Lookup& lookup)
{
    return RemapDataBoxRunFonts(doc, doc.WindowMerged(), box, lookup);
}

bool RemapDataBoxRunFonts(OrvexDoc_struct& doc, MergedRecord& shown, CFormDataBox& box,
                          const OrientedFontCache::Lookup& lookup)
{
    if (box.IsBarcode())
        return false;
    const int code = OrientedFontsCode(doc, box);
    OrientedFontCache cache(code, OrientedFontsLookup(doc, lookup));
    bool changed = false;
    if (box.conditionalText && !box.textConditions.IsEmpty()) {
        // The branches carry the fonts; the box's runs start in the first one.
        int first = 0;
        changed = OrientedFontsRemapBranches(box.textConditions, doc, cache, code, first);
        // Has to come before the remap of the box's own runs below: their first run gets the
        // branch's font here, and the remap then leaves it alone if it already has the right
        // orientation.
        if (first > 0) {
            if (OCArray<text_data_record>* merged = shown.Find(box))
                OrientedFontsSetFirst(*merged, first);
            OrientedFontsSetFirst(box.runs, first);
        }
    } else {
        OCArray<text_data_record>* merged = shown.Find(box);
        changed = merged && OrientedFontsRemapRuns(*merged, doc, cache, code);
        changed = OrientedFontsRemapRules(box.recordConditions, doc, cache, code) || changed;
    }
    // The box's own runs are walked in both cases, and before the earlier result is looked at.
    return OrientedFontsRemapRuns(box.runs, doc, cache, code) || changed;
}
