// The object clipboard's contents: copies, their fonts and colours, and
// the rebuilding of those references in the form a copy is pasted into.

#include "view/ViewClipboard.h"

#include <memory>
#include <new>

#include "colours/CatalogInkSlots.h"
#include "model/DocColorSlots.h"
#include "model/ConditionNode.h"
#include "platform/text/FixedField.h"
#include "model/LookupResourceName.h"
#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "fonts/PrinterFontVariants.h"
#include "model/font_record.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectBehaviour.h"
#include "core/MilliDotsToDots.h"
#include "model/Dictionary_record.h"
#include "view/AttachedFollow.h"
#include "view/UndoSnapshot.h"

namespace {

bool ViewClipboardKindHeld(int kind)
{
    return (kind >= KindLine && kind <= KindDDGraph) || IsOmrFieldKind(kind);
}

// The copy is exactly of the class its kind names (a data box is no text).
bool ViewClipboardObjectIsKind(const CObject& object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsExactly(object);
}

void ViewClipboardAddFont(CDravikDoc& doc, ObjectClipboard& clip, int number)
{
    for (const ObjectClipboardFont& font : clip.fonts)
        if (font.number == number)
            return;
    FontNameOfNumber name;
    if (!GetFontNameByIndex(doc, number, name, false, false))
        return;
    ObjectClipboardFont entry;
    entry.name = name.name.substr(0, ObjectClipboardFont::kNameChars);
    entry.number = static_cast<int16_t>(number);
    clip.fonts.push_back(std::move(entry));
}

void ViewClipboardAddRunFonts(CDravikDoc& doc, ObjectClipboard& clip, const OCArray<text_data_record>& runs)
{
    for (int i = 0; i < runs.GetSize(); ++i)
        if (runs[i].SetsFont())
            ViewClipboardAddFont(doc, clip, runs[i].fontNumber);
}

// Fonts travel by name, searched from the last entry.
const ObjectClipboardFont* ViewClipboardFindFont(const ObjectClipboard& clip, int number)
{
    for (auto it = clip.fonts.rbegin(); it != clip.fonts.rend(); ++it)
        if (it->number == number)
            return &*it;
    return nullptr;
}

// The name of a face of the name dictionary for the orientation: its
// variant's own name when it has one, else the oriented name made for it.
CString ViewClipboardDictionaryName(CDravikDoc& doc, const CString& name, int orientation)
{
    ResourceNameOrientation found;
    font_record* record = LookupResourceName(doc, name, found, 0, false);
    if (!record)
        return name;
    const int index = VariantIndexOfCode(orientation);
    if (record->HasVariant(index) && record->variants[static_cast<size_t>(index)].nameRecord)
        return CString(record->variants[static_cast<size_t>(index)].nameRecord->Name());
    CString made = name;
    MakeOrientedFontName(doc, *record, orientation, false, made);
    return made;
}

// The name for the target page: a printer font is named again for the new
// orientation, a face of the name dictionary takes its oriented name; other
// names stay.
CString ViewClipboardAdaptFontName(CDravikDoc& doc, const ObjectClipboard& clip, const CString& name, int turns,
                                   bool& changed)
{
    changed = false;
    const int page = static_cast<int>(doc.PageSetup.Orientation());
    if (page == clip.orientation)
        return name;
    const int orientation = (page + turns) % 4;
    const DecodedFontName decoded = DecodePrinterFontName(doc, name);
    const CString made = decoded.decoded
                             ? MakePrinterFontIdentifier(doc, decoded.baseName,
                                                         RequestForDecodedName(decoded, orientation))
                             : ViewClipboardDictionaryName(doc, name, orientation);
    if (made.empty() || made == name)
        return name;
    changed = true;
    return made;
}

// The target form's number for the name: defined when the table lacks it,
// else marked used.
int ViewClipboardUseFontByName(CDravikDoc& doc, const CString& name)
{
    const int found = FindFontNumber(doc, name);
    if (found >= 1 && found <= doc.FontTable.fontCount) {
        MarkFontUsed(doc, found);
        return found;
    }
    // Marked used as a found one is: the run draws no text in an unused font.
    const int defined = DefineFontSlot(doc, name, false, false, false);
    if (defined > 0)
        MarkFontUsed(doc, defined);
    return defined;
}

void ViewClipboardMapRuns(CDravikDoc& doc, const ObjectClipboard& clip, OCArray<text_data_record>& runs, int turns,
                          CFormText* owner)
{
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (!run.SetsFont())
            continue;
        const ObjectClipboardFont* entry = ViewClipboardFindFont(clip, run.fontNumber);
        if (!entry)
            continue;
        bool changed = false;
        const CString name = ViewClipboardAdaptFontName(doc, clip, entry->name, turns, changed);
        if (changed && owner)
            owner->fontOrientation = (static_cast<int>(doc.PageSetup.Orientation()) + turns) % 4;
        const int number = ViewClipboardUseFontByName(doc, name);
        if (number > 0)
            run.fontNumber = static_cast<int16_t>(number);
    }
}

// The slot of the ink of that catalogue, palette and ink name in an
// ink-catalogue form, added (with the pasted value) when missing; -1 when
// the table is full.
// A new slot takes its catalogue's colour, then the pasted value.
int ViewClipboardCatalogInk(CDravikDoc& doc, const ObjectClipboardColour& entry)
{
    doc_color_table& t = doc.Colours;
    const QualifiedInkName parts = SplitQualifiedInkName(entry.inkName);
    const auto listed = [](const auto& list, int index, std::u16string_view name) {
        return index == 0 ? name.empty() : platform::FieldText(list[index]) == name;
    };
    for (int slot = 1; slot < t.colorCount; ++slot)
        if (platform::FieldText(t.colorNames[slot]) == parts.ink && listed(t.catalogNames, t.catalogIndex[slot], parts.catalog) &&
            listed(t.paletteNames, t.paletteIndex[slot], parts.palette))
            return slot;
    if (t.colorCount == 0)
        t.colorCount = 1;  // slot 0 is no colour
    const int slot = AddCatalogInkSlot(doc, entry.inkName);
    if (slot > 0 && !entry.cmyk) {
        t.rgbValue[slot] = entry.value;
        SetColorMaskBit(t.rgbDefined, slot, true);
    }
    return slot;
}

uint8_t ViewClipboardMapColor(CDravikDoc& doc, const ObjectClipboard& clip, uint8_t slot, bool& mapped)
{
    if (slot == 0 || slot >= clip.colours.size())
        return slot;
    const ObjectClipboardColour& entry = clip.colours[slot];
    // In an ink-catalogue form a black or white ink is taken by its name;
    // any other colour is then found by its value.
    if (doc.ColourSettings.colorMode == kColorModeHighlight && !entry.inkName.empty()) {
        const int ink = ViewClipboardCatalogInk(doc, entry);
        if (ink > 0 && !entry.cmyk && IsBlackOrWhiteRgb(entry.value)) {
            mapped = true;
            return static_cast<uint8_t>(ink);
        }
    }
    const uint32_t value = entry.cmyk ? entry.cmykValue : entry.value;
    if (!ColorOutputEnabled(false))
        return slot;
    ColorReference ref{};
    ref.slot = slot;
    FindOrAddDocColor(doc, false, value, ref, entry.tint, entry.cmyk != 0);
    mapped = true;
    return ref.slot;
}

}  // namespace

bool ObjectClipboardHasContent(const ObjectClipboard& clip)
{
    return clip.kind != KindNone && (clip.object != nullptr || !clip.group.empty());
}

bool ObjectClipboardIsSound(const ObjectClipboard& clip)
{
    for (const ObjectClipboardFont& font : clip.fonts)
        if (font.name.empty() || font.name.size() > ObjectClipboardFont::kNameChars)
            return false;
    if (clip.kind == 13) {
        if (clip.group.empty())
            return false;
        for (const ObjectClipboardEntry& entry : clip.group)
            if (!entry.object || !ViewClipboardKindHeld(entry.kind) ||
                !ViewClipboardObjectIsKind(*entry.object, entry.kind))
                return false;
        return true;
    }
    if (!ViewClipboardKindHeld(clip.kind))
        return false;
    // After a paste the clipboard object is the pasted one; the copy stays
    // in the slot.
    const CObject* slot = clip.slots[clip.kind].get();
    return slot && clip.object && ViewClipboardObjectIsKind(*slot, clip.kind);
}

void ClearClipboard(ObjectClipboard& clip)
{
    clip.cutFlag = 0;
    clip.fonts.clear();
    clip.group.clear();
    clip.colours.clear();
    for (auto& slot : clip.slots)
        slot.reset();
    clip.object = nullptr;
    clip.kind = KindNone;
}

void CollectClipboardColors(CDravikDoc& doc, ObjectClipboard& clip)
{
    clip.colours.clear();
    const int count = doc.Colours.colorCount;
    for (int slot = 0; slot < count && slot < kColorSlots; ++slot) {
        ObjectClipboardColour entry;
        entry.inkName = FormatInkQualifiedName(doc, slot, u"", u"");
        entry.value = GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(slot), 0, 0, 0}, false);
        entry.cmyk = IsDocColorCmyk(doc, slot) ? 1 : 0;
        entry.cmykValue = doc.Colours.cmykValue[slot];
        entry.tint = GetDocColorTint(doc, slot);
        clip.colours.push_back(std::move(entry));
    }
}

void CollectClipboardFonts(CDravikDoc& doc, ObjectClipboard& clip, int kind, CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return;
    // A data box's template, branches and rules name fonts too.
    behaviour->VisitRunLists(*object, [&](OCArray<text_data_record>& runs) { ViewClipboardAddRunFonts(doc, clip, runs); });
    behaviour->VisitOwnFonts(*object, [&](int16_t& number, bool) { ViewClipboardAddFont(doc, clip, number); });
}

void MapClipboardObjectColors(CDravikDoc& doc, const ObjectClipboard& clip, int kind, CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return;
    bool mapped = false;
    behaviour->VisitColourSlots(*object,
                                [&](uint8_t& slot) { slot = ViewClipboardMapColor(doc, clip, slot, mapped); });
    if (mapped && doc.ColourSettings.colorMode != 0)
        doc.AddDefaultColors();
}

void MapClipboardObjectFonts(CDravikDoc& doc, const ObjectClipboard& clip, int kind, CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return;
    // The runs (a data box's template and branches too) and the rules'
    // fonts take the target's numbers for the names, turned with the object;
    // a graph's font keeps its name.
    const int turns = behaviour->QuarterTurns(*object);
    auto* owner = IsTextObjectKind(kind) ? static_cast<CFormText*>(object) : nullptr;
    behaviour->VisitRunLists(*object,
                             [&](OCArray<text_data_record>& runs) { ViewClipboardMapRuns(doc, clip, runs, turns, owner); });
    behaviour->VisitOwnFonts(*object, [&](int16_t& number, bool turned) {
        const ObjectClipboardFont* entry = ViewClipboardFindFont(clip, number);
        if (!entry)
            return;
        bool changed = false;
        const CString name = turned ? ViewClipboardAdaptFontName(doc, clip, entry->name, turns, changed) : entry->name;
        const int found = ViewClipboardUseFontByName(doc, name);
        if (found > 0)
            number = static_cast<int16_t>(found);
    });
}

void OffsetPastedObject(CDravikDoc& doc, CObject* object, int kind)
{
    OffsetFormObject(doc, object, kind, doc.GridCellWidth, doc.GridCellHeight);
}

void OffsetFormObject(CDravikDoc& doc, CObject* object, int kind, int32_t dx, int32_t dy)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (object && behaviour)
        MoveFormObjectBy(doc, *object, *behaviour, dx, dy);
}

std::unique_ptr<CObject> CloneClipboardObject(CDravikDoc& doc, int kind, const CObject& source)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour)
        return nullptr;
    try {
        return behaviour->Clone(doc, source);
    } catch (const std::bad_alloc&) {
        ReportError(doc, 15002, u"clipboard copy");
        return nullptr;
    }
}

CObject* CreateObjectOfKind(CDravikDoc& doc, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? behaviour->AddNew(doc, 1) : nullptr;
}

namespace {

// A new image has no holder for the copy's picture to go into: it takes a
// copy of that picture, else loads its file again. A data-driven image
// waits for its record.
void ViewClipboardGivePicture(CDravikDoc& doc, CFormImage& image, const CFormImage& copy)
{
    if (image.imageHolder)
        return;
    int32_t kind = 0;
    if (copy.imageHolder && doc.CloneImageHolder(kind, image.imageHolder, copy.imageKind, copy.imageHolder.get()))
        return;
    if (!image.dataDriven && !image.fileName.empty())
        image.ReloadImage(doc, image.fileName);
}

}  // namespace

void FillPastedObjectFromClipboard(CDravikDoc& doc, int kind, CObject& target, const CObject& copy)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour)
        return;
    behaviour->FillFrom(doc, target, copy);
    if (IsPictureKind(kind))
        ViewClipboardGivePicture(doc, static_cast<CFormImage&>(target), static_cast<const CFormImage&>(copy));
}

int OrientationDifference(int a, int b)
{
    return a < b ? a - b + 4 : a - b;
}
