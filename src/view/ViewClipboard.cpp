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
    return (kind >= KindLine && kind <= KindDDGraph) || kind == KindOmr;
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

// Every run list of a conditional box's text branches.
template <typename Nodes, typename Visit>
void ViewClipboardEachBranch(Nodes& nodes, const Visit& visit)
{
    for (auto& node : nodes) {
        if (node.node_type == kNodeTextRuns && node.text_runs)
            visit(*node.text_runs);
        if (node.children)
            ViewClipboardEachBranch(*node.children, visit);
    }
}

// Every font number that a box's rules choose of their own.
template <typename Nodes, typename Visit>
void ViewClipboardEachRuleFont(Nodes& nodes, const Visit& visit)
{
    for (auto& node : nodes) {
        if (node.RefersToFont() && node.use_current_font == 0 && node.font_number > 0)
            visit(node.font_number);
        if (node.children)
            ViewClipboardEachRuleFont(*node.children, visit);
    }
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

void ViewClipboardMapRef(CDravikDoc& doc, const ObjectClipboard& clip, ColorReference& ref, bool& mapped)
{
    ref.slot = ViewClipboardMapColor(doc, clip, ref.slot, mapped);
}

void ViewClipboardMapRunColours(CDravikDoc& doc, const ObjectClipboard& clip, OCArray<text_data_record>& runs,
                                bool& mapped)
{
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (!run.SetsColour())
            continue;
        const uint8_t slot = ViewClipboardMapColor(doc, clip, run.ColourSlot(), mapped);
        run.colour = (run.colour & ~0xFFu) | slot;
    }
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

void CollectClipboardFonts(CDravikDoc& doc, ObjectClipboard& clip, int kind, const CObject* object)
{
    if (!object)
        return;
    switch (kind) {
    case KindText:
        ViewClipboardAddRunFonts(doc, clip, static_cast<const CFormText*>(object)->runs);
        break;
    case KindDataBox: {
        // Its template, branches and rules name fonts too.
        const auto* box = static_cast<const CFormDataBox*>(object);
        ViewClipboardAddRunFonts(doc, clip, box->runs);
        ViewClipboardAddRunFonts(doc, clip, box->runCopy);
        ViewClipboardEachBranch(box->textConditions,
                                [&](const OCArray<text_data_record>& runs) { ViewClipboardAddRunFonts(doc, clip, runs); });
        ViewClipboardEachRuleFont(box->recordConditions, [&](int16_t number) { ViewClipboardAddFont(doc, clip, number); });
        break;
    }
    case KindDDGraph:
        ViewClipboardAddFont(doc, clip, static_cast<const CFormDDGraph*>(object)->fontNumber);
        break;
    default:
        // Other kinds draw no text of their own.
        break;
    }
}

void MapClipboardObjectColors(CDravikDoc& doc, const ObjectClipboard& clip, int kind, CObject* object)
{
    if (!object)
        return;
    bool mapped = false;
    switch (kind) {
    case KindLine:
        ViewClipboardMapRef(doc, clip, static_cast<CFormLine*>(object)->colour, mapped);
        break;
    case KindBox: {
        auto* box = static_cast<CFormBox*>(object);
        ViewClipboardMapRef(doc, clip, box->lineColour, mapped);
        if (box->filled)
            ViewClipboardMapRef(doc, clip, box->fillColour, mapped);
        break;
    }
    case KindCircle: {
        auto* circle = static_cast<CFormCircle*>(object);
        ViewClipboardMapRef(doc, clip, circle->penColour, mapped);
        if (circle->filled)
            ViewClipboardMapRef(doc, clip, circle->fillColour, mapped);
        break;
    }
    case KindPath: {
        auto* path = static_cast<CFormPath*>(object);
        ViewClipboardMapRef(doc, clip, path->penColour, mapped);
        if (path->filled)
            ViewClipboardMapRef(doc, clip, path->fillColour, mapped);
        break;
    }
    case KindText:
        ViewClipboardMapRunColours(doc, clip, static_cast<CFormText*>(object)->runs, mapped);
        break;
    case KindDataBox: {
        // The branches carry colours; the rules choose fonts only.
        auto* box = static_cast<CFormDataBox*>(object);
        ViewClipboardMapRunColours(doc, clip, box->runs, mapped);
        ViewClipboardMapRunColours(doc, clip, box->runCopy, mapped);
        ViewClipboardEachBranch(box->textConditions, [&](OCArray<text_data_record>& runs) {
            ViewClipboardMapRunColours(doc, clip, runs, mapped);
        });
        break;
    }
    case KindImage: {
        auto* image = static_cast<CFormImage*>(object);
        const uint8_t slot = ViewClipboardMapColor(doc, clip, static_cast<uint8_t>(image->borderColour & 0xFF), mapped);
        image->borderColour = (image->borderColour & ~0xFFu) | slot;
        break;
    }
    default:
        break;
    }
    if (mapped && doc.ColourSettings.colorMode != 0)
        doc.AddDefaultColors();
}

void MapClipboardObjectFonts(CDravikDoc& doc, const ObjectClipboard& clip, int kind, CObject* object)
{
    if (!object)
        return;
    switch (kind) {
    case KindText: {
        auto* text = static_cast<CFormText*>(object);
        ViewClipboardMapRuns(doc, clip, text->runs, text->rotation, text);
        break;
    }
    case KindDataBox: {
        // The template the record is merged from, the branches and the
        // rules' fonts take the target's numbers as the shown runs do.
        auto* box = static_cast<CFormDataBox*>(object);
        ViewClipboardMapRuns(doc, clip, box->runs, box->rotation, box);
        ViewClipboardMapRuns(doc, clip, box->runCopy, box->rotation, box);
        ViewClipboardEachBranch(box->textConditions, [&](OCArray<text_data_record>& runs) {
            ViewClipboardMapRuns(doc, clip, runs, box->rotation, box);
        });
        ViewClipboardEachRuleFont(box->recordConditions, [&](int16_t& number) {
            const ObjectClipboardFont* entry = ViewClipboardFindFont(clip, number);
            if (!entry)
                return;
            bool changed = false;
            const int found = ViewClipboardUseFontByName(
                doc, ViewClipboardAdaptFontName(doc, clip, entry->name, box->rotation, changed));
            if (found > 0)
                number = static_cast<int16_t>(found);
        });
        break;
    }
    case KindDDGraph: {
        auto* graph = static_cast<CFormDDGraph*>(object);
        if (const ObjectClipboardFont* entry = ViewClipboardFindFont(clip, graph->fontNumber)) {
            const int number = ViewClipboardUseFontByName(doc, entry->name);
            if (number > 0)
                graph->fontNumber = static_cast<int16_t>(number);
        }
        break;
    }
    default:
        break;
    }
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
    if (kind == KindImage)
        ViewClipboardGivePicture(doc, static_cast<CFormImage&>(target), static_cast<const CFormImage&>(copy));
}

int OrientationDifference(int a, int b)
{
    return a < b ? a - b + 4 : a - b;
}
