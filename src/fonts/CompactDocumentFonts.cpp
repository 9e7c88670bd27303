/*
 * Renumbers a document's fonts or logos so that the numbers in use are consecutive and the table
 * has room at its end. Both paths save the slots, count the references to each number, hand out
 * new numbers, rewrite the references, then rebuild the slots and set the counts. The saved list
 * links old numbers to new ones, so it must be taken before anything in the table changes. A
 * record that loses its slot is unlinked unless the document's defaults, another page or another
 * open document still name it.
 */
#include "model/CompactDocumentFonts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/FormObjectBehaviour.h"
#include "workspace/OrvexDocument.h"
#include "workspace/Workspace.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectReferences.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "model/FontTableBits.h"
#include "model/CFormLogo.h"
#include "model/FormObjectKind.h"
#include "model/OrvexDoc_struct.h"

namespace {

// A full table (256 fonts) is compacted too, so that it can make room.
constexpr int kMaxCompactedFonts = kMaxFonts;
constexpr int kMaxCompactedLogos = 127;

// What a number held before the table is rebuilt.
struct SavedSlot {
    font_record* record = nullptr;
    FontOrientationBits bits;
    std::array<char16_t, kFontFileBaseChars> baseName{};
    int uses = 0;
    // Zero marks a number without references, which RebuildSlots drops.
    int newNumber = 0;
};

// The first number met with a font name; later numbers with that name are merged into it.
struct FontDuplicate {
    int16_t number = 0;
    CString name;
};

// The first number that carries the name, after recording the font's name.
int16_t MergeDuplicate(OrvexDoc_struct& doc, int16_t number, int count, std::vector<FontDuplicate>& duplicates)
{
    // Numbers outside the table, 0 among them, pass through unchanged, as do fonts whose name
    // cannot be found.
    if (number < 1 || number > count)
        return number;
    FontNameOfNumber named;
    if (!GetFontNameByIndex(doc, number, named, false, false))
        return number;
    for (const FontDuplicate& earlier : duplicates)
        if (earlier.name == named.name)
            return earlier.number;
    duplicates.push_back({number, named.name});
    return number;
}

bool SlotsName(const OrvexDoc_struct& doc, const font_record* record)
{
    const auto& slots = doc.FontTable.fontSlots;
    return std::find(slots.begin(), slots.end(), record) != slots.end();
}

// The job's other pages are copies of forms whose slots name the records of
// the document they were copied from, as do the other open documents.
bool NamedByAnotherPage(const OrvexDoc_struct& doc, const font_record* record)
{
    const Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return false;
    const OCArray<OrvexDocument>& pages = frame->OpenRecords();
    for (int i = 0; i < pages.GetSize(); ++i)
        if (pages[i].record != nullptr && pages[i].record != &doc && SlotsName(*pages[i].record, record))
            return true;
    int position = 0;
    while (const CDravikDoc* open = frame->NextOpenDocument(position))
        if (open != &doc && SlotsName(*open, record))
            return true;
    return false;
}

// Meaningful only once the slots are refilled, since it asks whether a slot or a default still
// holds the record. Null counts as shared, so an empty slot never reaches UnlinkFontRecord.
bool RecordShared(const OrvexDoc_struct& doc, const font_record* record)
{
    if (record == nullptr)
        return true;
    return SlotsName(doc, record)
        || std::find(doc.Fonts.defaultRecords.begin(), doc.Fonts.defaultRecords.end(), record)
               != doc.Fonts.defaultRecords.end();
}

void ClearUsedBit(OrvexDoc_struct& doc, int number)
{
    // Bits run from the top of each word: number 33 is word 1, mask 0x40000000. Numbers from 256
    // on use the logo words, starting again at index 0.
    uint32_t* words = number < 256 ? doc.FontTable.usedFonts : doc.FontTable.usedLogos;
    const int index = number < 256 ? number : number - 256;
    words[index >> 5] &= ~(0x80000000u >> (index & 31));
}

// Empties numbers first..last and puts the kept ones back at their new numbers.
void RebuildSlots(OrvexDoc_struct& doc, std::vector<SavedSlot>& saved, int first, int last, bool fonts)
{
    doc_font_table& t = doc.FontTable;
    // The whole range is emptied before any slot is filled, because a kept record may move down to
    // a number that another one held.
    for (int n = first; n <= last; ++n) {
        t.fontSlots[static_cast<size_t>(n)] = nullptr;
        // The orientation bits are indexed from zero, so number n has its bits at n - 1.
        SetFontInformation(doc, n - 1, false, false);
        ClearUsedBit(doc, n);
        if (fonts)
            std::fill(std::begin(doc.Fonts.fileBaseNames[n]), std::end(doc.Fonts.fileBaseNames[n]), u'\0');
    }
    for (int n = first; n <= last; ++n) {
        const SavedSlot& s = saved[static_cast<size_t>(n - first)];
        if (s.newNumber == 0)
            continue;
        t.fontSlots[static_cast<size_t>(s.newNumber)] = s.record;
        SetFontInformation(doc, s.newNumber - 1, s.bits.bit0, s.bits.bit1);
        MarkFontUsed(doc, s.newNumber);
        if (fonts)
            std::copy(s.baseName.begin(), s.baseName.end(), doc.Fonts.fileBaseNames[s.newNumber]);
    }
    // Records that no slot keeps any more leave the document.
    for (const SavedSlot& s : saved)
        if (s.newNumber == 0 && !RecordShared(doc, s.record) && !NamedByAnotherPage(doc, s.record))
            UnlinkFontRecord(doc, s.record);
}

std::vector<SavedSlot> SaveSlots(const OrvexDoc_struct& doc, int first, int last)
{
    // Number n is saved at index n - first; the counting, the renumbering of references and the
    // rebuild all rely on this.
    std::vector<SavedSlot> saved(static_cast<size_t>(last - first + 1));
    for (int n = first; n <= last; ++n) {
        SavedSlot& s = saved[static_cast<size_t>(n - first)];
        s.record = doc.FontTable.fontSlots[static_cast<size_t>(n)];
        s.bits = ReadFontOrientation(doc.FontTable, n - 1);
        if (n <= kMaxFonts)
            std::copy(std::begin(doc.Fonts.fileBaseNames[n]), std::end(doc.Fonts.fileBaseNames[n]), s.baseName.begin());
    }
    return saved;
}

// New numbers from `first` on for the numbers in use; the count of kept ones.
int Renumber(std::vector<SavedSlot>& saved, int first)
{
    // The order is kept, so no number grows: from first 1, uses of 2, 0 and 1 give the new numbers
    // 1, 0 and 2, and the result is 2.
    int next = first;
    for (SavedSlot& s : saved)
        s.newNumber = s.uses > 0 ? next++ : 0;
    return next - first;
}

// False only when no reference names a font of the table, which is then left as it was. A table
// with fewer than two fonts, or more than the limit, is left alone too but gives true.
bool CompactFonts(OrvexDoc_struct& doc)
{
    const int n = doc.FontTable.fontCount;
    if (n < 2 || n > kMaxCompactedFonts)
        return true;
    std::vector<SavedSlot> saved = SaveSlots(doc, 1, n);
    std::vector<FontDuplicate> duplicates;
    // Merging and counting share one pass, so a duplicate's own number gets no uses and is
    // dropped. The first number met wins, not the lowest: if 5 and then 3 carry the same name,
    // both references end up at 5.
    ForEachFontReference(doc, [&](const FontReference& ref) {
        *ref.number = MergeDuplicate(doc, *ref.number, n, duplicates);
        // A reference to 0 counts as a use of font 1 but keeps its 0. Font 1 therefore survives,
        // and as the first in order it stays number 1.
        const int counted = *ref.number == 0 ? 1 : *ref.number;
        if (counted >= 1 && counted <= n)
            ++saved[static_cast<size_t>(counted - 1)].uses;
    });
    const int kept = Renumber(saved, 1);
    if (kept == 0)
        return false;
    if (kept < n) {
        ForEachFontReference(doc, [&](const FontReference& ref) {
            const int number = *ref.number;
            if (number < 1 || number > n)
                return;
            const int renumbered = saved[static_cast<size_t>(number - 1)].newNumber;
            if (renumbered == 0)
                ref.Drop();
            else
                *ref.number = static_cast<int16_t>(renumbered);
        });
    }
    // Runs even when all fonts stay, so each kept number is marked as used again.
    RebuildSlots(doc, saved, 1, n, true);
    doc.FontTable.fontCount = static_cast<uint16_t>(kept);
    doc.FontTable.formFontCount = std::min<uint16_t>(doc.FontTable.formFontCount, static_cast<uint16_t>(kept));
    return true;
}

// Logos are not merged by name as fonts are. No logos, or more than the limit, gives false.
bool CompactLogos(OrvexDoc_struct& doc)
{
    const int last = doc.FontTable.lastLogoNumber;
    const int count = last - kNoLogoNumber;
    if (count < 1 || count > kMaxCompactedLogos)
        return false;
    std::vector<SavedSlot> saved = SaveSlots(doc, kFirstLogoNumber, last);
    const auto logos = doc.ListOf<CFormLogo>().Objects();
    for (const CFormLogo* logo : logos) {
        // A number below the first logo counts as a use of the first, which keeps that slot; the
        // object's own number is left alone further down.
        const int counted = std::max<int>(logo->logoNumber, kFirstLogoNumber);
        if (counted <= last)
            ++saved[static_cast<size_t>(counted - kFirstLogoNumber)].uses;
    }
    const int kept = Renumber(saved, kFirstLogoNumber);
    // With all numbers in use each one would map to itself, so neither objects nor slots need a
    // change.
    if (kept == count)
        return true;
    for (CFormLogo* logo : logos) {
        if (logo->logoNumber < kFirstLogoNumber || logo->logoNumber > last)
            continue;
        // A logo that gets here was counted above, so its new number is not 0.
        logo->logoNumber = static_cast<int16_t>(saved[static_cast<size_t>(logo->logoNumber - kFirstLogoNumber)].newNumber);
    }
    RebuildSlots(doc, saved, kFirstLogoNumber, last, false);
    // This field holds a number, not a count; with no logo kept it returns to kNoLogoNumber.
    doc.FontTable.lastLogoNumber = static_cast<uint16_t>(kNoLogoNumber + kept);
    doc.FontTable.formLogoCount = std::min<uint16_t>(doc.FontTable.formLogoCount, static_cast<uint16_t>(kept));
    return true;
}

}  // namespace

bool CompactionSuspended(const OrvexDoc_struct& doc)
{
    const Workspace* frame = GetWorkspace();
    return (frame != nullptr && frame->OutputRunActive) || (doc.StateFlags & kDocCompilingResourceSet) != 0;
}

// False can mean that compaction is suspended, that no font is in use or that the logo count is
// out of range; the caller cannot tell these apart.
bool CompactDocumentFonts(CView* /*view*/, OrvexDoc_struct& doc, int kind)
{
    // Only the document's own objects count.
    if (CompactionSuspended(doc))
        return false;
    return IsLogoObjectKind(kind) ? CompactLogos(doc) : CompactFonts(doc);
}
