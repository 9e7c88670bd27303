/*
 * Brings a document into its final state once its resource set is read: lengths become internal
 * units, a missing paper gets a default, printer switches are set and fonts are turned. Each
 * public function is a separate step that works on the document in place and takes its input from
 * the set's settings, marks or record lists. Turning the fonts also changes the name dictionary,
 * because a form's orientation is part of its entry and often of its spelling.
 */
#include "resources/ResourceSetCompileSteps.h"

#include <memory>
#include <utility>

#include "model/MeasurementValues.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"
#include "model/PDE_record.h"
#include "model/ResourceSetState.h"

namespace {

constexpr uint32_t kPaperStatementMark = 1u << 9;
constexpr uint16_t kPaperCodeWithoutStatement = 17;
constexpr uint32_t kOption11x17 = 1u << 15;
constexpr uint32_t kOptionRotated11x17 = 1u << 16;
// Fonts with any of these flag bits keep their orientation.
constexpr uint32_t kFontKeepsOrientation = 0xF0;

void ResolvePdeLength(OrvexDoc_struct& doc, value_unit& v, int axis)
{
    // A length already resolved is left alone, so it is not converted twice.
    if (v.IsLiteral())
        ResolveValueUnitRecord(doc, v, 0, axis, false, false);
}

bool IsLandscapeSlot(int index)
{
    return index == VariantLandscape || index == VariantInverseLandscape;
}

// Re-enters the form's name under the spelling and orientation of its new slot.
void RenameRotatedForm(OrvexDoc_struct& doc, font_variant& form, int index)
{
    Dictionary_record* entry = form.nameRecord;
    if (entry == nullptr)
        return;
    const int code = CodeOfVariantIndex(index);
    std::u16string name(entry->Name());
    const bool landscape = IsLandscapeSlot(index);
    const size_t n = name.size();
    // A name is respelled if it ends in the letter of the other orientation: "Shade-P" in a
    // landscape slot becomes "Shade-L". The inverse slots use the same two letters.
    const bool renamed = n >= 2 && name[n - 2] == u'-' && name[n - 1] == (landscape ? u'P' : u'L');
    if (!renamed) {
        // The spelling can stay, so the entry is kept and just its orientation code, in bits 13
        // and 14, is replaced.
        entry->flags = (entry->flags & ~(3u << 13)) | (static_cast<uint32_t>(code) << 13);
        return;
    }
    name[n - 1] = landscape ? u'L' : u'P';
    // The removal may end the entry's life, so its flags, number and resource are copied first, as
    // its name was above.
    const Dictionary_record old = *entry;
    RemoveDictionaryName(doc, *entry);
    form.nameRecord = AddDictionaryName(doc, name, old.Kind(), code, (old.flags & Dictionary_record::kFromCompiledSet) != 0,
                                        (old.flags & Dictionary_record::kSymbolSetGiven) != 0,
                                        (old.flags & Dictionary_record::kAnySymbolSet) != 0,
                                        (old.flags & Dictionary_record::kGeneric) != 0, old.number, old.resource);
}

void SwapForms(font_variant& a, font_variant& b)
{
    // The identifier and file kind stay with their slot.
    std::swap(a.nameRecord, b.nameRecord);
    std::swap(a.aliases, b.aliases);
    std::swap(a.fileName, b.fileName);
}

uint32_t SwappedOrientationBits(uint32_t flags)
{
    // All four bits are read from the old flags before any is cleared, so a font with both
    // portrait and landscape keeps both, and one with portrait alone ends with landscape alone.
    const uint32_t turned = ((flags & kFontPortrait) ? kFontLandscape : 0u)
        | ((flags & kFontLandscape) ? kFontPortrait : 0u)
        | ((flags & kFontInversePortrait) ? kFontInverseLandscape : 0u)
        | ((flags & kFontInverseLandscape) ? kFontInversePortrait : 0u);
    return (flags & ~kFontVariantFlags) | turned;
}

}  // namespace

void ResolvePageDefinitionSizes(OrvexDoc_struct& doc)
{
    for (auto& shared : doc.PdeRecords) {
        // A new record takes the place of the old one, so anyone else sharing the old record keeps
        // the lengths as they were written.
        auto resolved = std::make_shared<PDE_record>(*shared);
        ResolvePdeLength(doc, resolved->width, 0);
        ResolvePdeLength(doc, resolved->height, 1);
        if (resolved->flags & PDE_record::kOriginGiven) {
            ResolvePdeLength(doc, resolved->originX, 0);
            ResolvePdeLength(doc, resolved->originY, 1);
        }
        // This must come before the list entry is replaced: afterwards the old address could not
        // be compared, and the document would be left pointing at a record that may be freed.
        if (doc.PageDefinition == shared.get())
            doc.PageDefinition = resolved.get();
        shared = std::move(resolved);
    }
}

void ApplyDefaultPaper(OrvexDoc_struct& doc)
{
    ResourceSetState& set = doc.ResourceNames.set;
    if (set.marks.maskA & kPaperStatementMark)
        return;
    // Setting the mark makes the default count as a given paper, and a second call then does
    // nothing.
    set.marks.maskA |= kPaperStatementMark;
    set.settings->paperCode = kPaperCodeWithoutStatement;
    set.settings->options &= ~ResourceSetHeader::kCustomPaper;
    ResourceSetSettings& page = doc.Settings;
    page.paperCode = kPaperCodeWithoutStatement;
    page.flags |= ResourceSetSettings::kPaperGiven;
    page.options2 &= ~ResourceSetSettings::kCustomPrinterPaper;
}

void DerivePrinterSwitches(OrvexDoc_struct& doc)
{
    const ResourceSetHeader& s = *doc.ResourceNames.set.settings;
    const int type = s.printerType;
    const bool option11x17 = (s.options & kOption11x17) != 0;
    PrinterSwitches& p = doc.PrinterSwitch;
    if (type < 25 || type > 42) {
        if (option11x17) {
            // Outside types 25 to 42 the rotation is decided only along with 11x17. Type 24 with
            // that option alone gets rotation 0 and paper 1; without it nothing is touched.
            p.rotated11x17 = (s.options & kOptionRotated11x17) ? 1 : 0;
            p.paper11x17 = 1;
        }
        return;
    }
    // Within the range rotation is on for each type, whatever the options say. Type 27 without the
    // 11x17 option thus gets rotation 1 and keeps its earlier paper switch.
    p.rotated11x17 = 1;
    if (type == 32 || type == 33) {
        p.switchA = 1;
        p.paper11x17 = 1;
    } else if (type == 30 || type == 31 || type == 41 || type == 42) {
        p.switchB = 1;
        p.paper11x17 = 1;
    } else if (option11x17) {
        p.paper11x17 = 1;
    }
}

void RotateResourceFonts(OrvexDoc_struct& doc)
{
    if (!(doc.ResourceNames.set.settings->options & ResourceSetHeader::kRotateFonts))
        return;
    for (const auto& font : doc.Fonts.definitions) {
        // One such bit holds back the whole font. They are the bits WriteCombinedForms writes as
        // INTERNAL.
        if (font->flags & kFontKeepsOrientation)
            continue;
        // Flags, forms and names have to turn together, since the flags tell which slots are
        // filled. Nothing records that the turn was made, so a second call would turn the fonts
        // back.
        font->flags = SwappedOrientationBits(font->flags);
        auto& forms = font->variants;
        SwapForms(forms[VariantPortrait], forms[VariantLandscape]);
        SwapForms(forms[VariantInversePortrait], forms[VariantInverseLandscape]);
        for (const int index : {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape})
            RenameRotatedForm(doc, forms[static_cast<size_t>(index)], index);
    }
}
