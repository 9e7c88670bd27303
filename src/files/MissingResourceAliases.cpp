/*
 * Carries out the choices made for missing fonts, logos and images by writing aliases into the
 * resource records of a document. A substitute is looked up by name in a record, and the missing
 * name is then added to the alias list of the entry found. The work is repeated for the open
 * records of the same design file, each with its own lookup, and the count returned is of records
 * where it succeeded. Importing an image first registers the graphic and then goes through the
 * same alias step.
 */
#include "files/MissingResourceAliases.h"

#include <array>

#include "model/DefaultInkColour.h"
#include "model/LookupResourceName.h"
#include "model/JobNames.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "model/Dictionary_record.h"
#include "resources/FontAliases.h"
#include "resources/FontEntries.h"
#include "resources/GraphicNames.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameLookups.h"
#include "resources/ResourceNameRecords.h"
#include "model/alias_family_record.h"
#include "model/SymbolSets.h"
#include "model/graphic_name_record.h"
#include "workspace/Workspace.h"

namespace {

struct StyleRow {
    const char16_t* text;
    int weight;  // 0: unchanged
    int italic;
};
// The whole style text has to match a row; any other text leaves the weight at 7 and italic at 0.
constexpr std::array<StyleRow, 5> kFontDescriptionStyles{{
    {u"Bold", 10, 0}, {u"Light", 4, 0}, {u"Italic", 0, 1}, {u"Bold-Italic", 10, 1}, {u"Light-Italic", 4, 1}}};

// Calls `each` for every open record of the document's design file.
template <class Each>
int ForEachSameRecord(OrvexDoc_struct& doc, Each each)
{
    Workspace* workspace = GetWorkspace();
    // Without a workspace there are no open records to walk, so the document itself is the only
    // one handled.
    if (!workspace)
        return each(doc) ? 1 : 0;
    int count = 0;
    int position = 0;
    while (CDravikDoc* record = workspace->NextOpenDocument(position))
        if (IsSameDocument(record, &doc) && each(*record))
            ++count;
    return count;
}

// Callers come here only after AddFontAlias returned Added, and before they store the list or
// build a family from it, because the temporary mark goes to the last alias in the list.
void MarkAlias(OrvexDoc_struct& record, std::vector<Dictionary_record*>& aliases, bool temporary)
{
    MarkLastAliasTemporary(aliases, temporary);
    if (!temporary)
        record.Fonts.resourceSetChanged = true;
}

}  // namespace

// Reads size and style first and cuts the name last. "Body (12, Bold)" gives size 1200, weight 10
// and italic 0, and leaves "Body" in `text`. Without a parenthesis the defaults come back and
// `text` is untouched.
FontDescription ParseFontDescription(CString& text)
{
    FontDescription result;
    const size_t open = text.find(u'(');
    if (open == CString::npos)
        return result;
    size_t at = open + 1;
    unsigned size = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
        size = size * 10 + static_cast<unsigned>(text[at++] - u'0');
    // Whole points become hundredths, 12 giving 1200; the 16-bit field holds at most 655 points.
    result.size = static_cast<uint16_t>(size * 100);
    // A style is read only when a comma directly follows the digits; one blank after the comma is
    // skipped.
    if (at < text.size() && text[at] == u',') {
        ++at;
        if (at < text.size() && text[at] == u' ')
            ++at;
        const size_t close = text.find(u')', at);
        // Without a closing parenthesis the rest of the text is the style; either way at most 63
        // characters are compared.
        const CString style = text.substr(at, std::min<size_t>(close == CString::npos ? CString::npos : close - at, 63));
        for (const StyleRow& row : kFontDescriptionStyles) {
            if (style != row.text)
                continue;
            // "Italic" has weight 0 in its row, so the result keeps weight 7 and only italic
            // becomes 1.
            if (row.weight)
                result.weight = row.weight;
            result.italic = row.italic;
        }
    }
    // This has to stay last: the size and style above are read from the same string.
    text = CutAtParenthesis(text);
    return result;
}

CString CutAtParenthesis(std::u16string_view text)
{
    const size_t open = text.find(u'(');
    // A parenthesis in first place would leave an empty name, so such a text is returned whole,
    // like one without any. Trailing blanks are trimmed only when something is cut.
    if (open == std::u16string_view::npos || open == 0)
        return CString(text);
    return platform::TrimRight(text.substr(0, open));
}

AliasOrientationBits OrientationBitsOfName(std::u16string_view name)
{
    if (name == u"Portrait")
        return {true, false};
    // The Assign Font dialog spells the inverse ones "Inv-".
    if (name == u"Inverse Landscape" || name == u"Inv-Landscape")
        return {false, true};
    if (name == u"Inverse Portrait" || name == u"Inv-Portrait")
        return {true, true};
    // Plain landscape is both bits clear, and so is any name not matched above.
    return {};
}

bool AddAliasToGraphicEntry(OrvexDoc_struct& record, graphic_name_record& graphic, std::u16string_view name,
                            bool temporary)
{
    // The name is added to a copy of the alias list, which is stored back only after success, so a
    // refused name leaves the graphic's own list as it was.
    std::vector<Dictionary_record*> aliases = graphic.aliases;
    if (AddFontAlias(record, name, false, false, aliases, kDictGraphicAlias, &graphic) != FontAliasResult::Added)
        return false;
    MarkAlias(record, aliases, temporary);
    graphic.aliases = aliases;
    return true;
}

// The slot must come from the lookup that found `entry`, as it picks the one variant whose alias
// list grows: bit0 means portrait and bit1 inverse, so bit0 clear with bit1 set is inverse
// landscape.
bool AddAliasToNameEntry(OrvexDoc_struct& record, font_record& entry, ResourceNameOrientation slot,
                         std::u16string_view name, bool temporary)
{
    // Portrait, landscape, inverse portrait, inverse landscape, as the lookup names them.
    const int index = slot.bit0 ? (slot.bit1 ? VariantInversePortrait : VariantPortrait)
                                : (slot.bit1 ? VariantInverseLandscape : VariantLandscape);
    font_variant& variant = entry.variants[static_cast<size_t>(index)];
    std::vector<Dictionary_record*> aliases = variant.aliases;
    // A logo alias for a logo, so that the logo lookup follows it to this record.
    const uint32_t kind = entry.Has(kFontLogo) ? kDictLogoAlias : kDictFontAlias;
    if (AddFontAlias(record, name, slot.bit0, slot.bit1, aliases, kind, &entry) != FontAliasResult::Added)
        return false;
    MarkAlias(record, aliases, temporary);
    variant.aliases = aliases;
    return true;
}

int SubstituteImageInOpenRecords(OrvexDoc_struct& doc, std::u16string_view missing, std::u16string_view substitute,
                                 bool temporary)
{
    return ForEachSameRecord(doc, [&](OrvexDoc_struct& record) {
        ResourceNameOrientation slot;
        // The lookup runs again in each record because the alias has to hang on that record's own
        // entry. A logo wins over a graphic of the same name, and a record with neither is not
        // counted.
        if (font_record* logo = LookupResourceName(record, substitute, slot, 0, true))
            return AddAliasToNameEntry(record, *logo, slot, missing, temporary);
        graphic_name_record* graphic = FindImageNameRecord(record, nullptr, substitute, 0);
        return graphic && AddAliasToGraphicEntry(record, *graphic, missing, temporary);
    });
}

int SubstituteFontInOpenRecords(OrvexDoc_struct& doc, std::u16string_view missing, std::u16string_view assignment,
                                std::u16string_view orientation, bool temporary)
{
    CString name(assignment);
    // This also cuts `name` down to the bare font name, which the lookups below use by reference,
    // so it must run before them.
    const FontDescription style = ParseFontDescription(name);
    const AliasOrientationBits bits = OrientationBitsOfName(orientation);
    // A font first, else a logo of that name.
    const auto lookUp = [&name](OrvexDoc_struct& record, ResourceNameOrientation& slot) {
        font_record* found = LookupResourceName(record, name, slot, 0, false);
        return found ? found : LookupResourceName(record, name, slot, 0, true);
    };
    ResourceNameOrientation slot;
    // The substitute must exist in `doc` itself; otherwise no other open record is tried.
    if (!lookUp(doc, slot))
        return 0;
    return ForEachSameRecord(doc, [&](OrvexDoc_struct& record) {
        ResourceNameOrientation at;
        font_record* substitute = lookUp(record, at);
        if (!substitute)
            return false;
        // An entry without the template flag takes the alias in the slot where its name was found;
        // the size, style and orientation asked for play no part.
        if (!substitute->Has(kFontPrinterTemplate))
            return AddAliasToNameEntry(record, *substitute, at, missing, temporary);
        // Orientation code: 0 landscape, 1 portrait, 2 inverse landscape, 3 inverse portrait.
        const int code = (bits.portrait ? 1 : 0) + (bits.inverse ? 2 : 0);
        // A substitute's family takes the default symbol set.
        CString symbolSetText;
        const uint16_t symbolSet = DefaultSymbolSetText(symbolSetText);
        // An entry of this size and style already made for the substitute
        // keeps its members: the new family takes them over.
        alias_family_record* before =
            FindFontEntry(record, name, code, style.size, style.weight, style.italic != 0, symbolSet);
        std::vector<Dictionary_record*> aliases;
        if (before)
            aliases = before->members;
        // The missing name leaves the families it already belongs to before it is added again
        // below. A removal marks the resource set as changed even when the new alias is temporary.
        if (RemoveNameFromFontFamilies(record, missing))
            record.Fonts.resourceSetChanged = true;
        // A refused alias does not end the work on this record: the family is still defined from
        // `aliases`, and the result depends on its member count.
        if (AddFontAlias(record, missing, bits.portrait, bits.inverse, aliases, kDictFontAlias, substitute)
            == FontAliasResult::Added)
            MarkAlias(record, aliases, temporary);
        FontFamilyStyle family;
        family.weight = style.weight;
        family.styleBits = static_cast<uint16_t>(style.italic ? 1 : 0);
        family.pointSize = style.size;
        family.symbolSet = symbolSetText;
        family.callerFlag = temporary;
        // The form of the row's orientation, else the one the name was found in.
        Dictionary_record* form = substitute->variants[static_cast<size_t>(VariantIndexOfCode(code))].nameRecord;
        if (!form)
            form = substitute->variants[static_cast<size_t>(VariantIndexOfCode((at.bit0 ? 1 : 0) + (at.bit1 ? 2 : 0)))]
                       .nameRecord;
        const int members = DefineFontFamily(record, substitute, form, aliases, bits.portrait, bits.inverse, family);
        // The earlier entry goes only once the new family has members; if none were defined, it
        // stays in place.
        if (before && members > 0)
            RemoveFontEntry(record, before);
        return members > 0;
    });
}

void ImportImageResource(CDravikDoc& doc, std::u16string_view path, std::u16string_view nameSource,
                         std::u16string_view aliasName, std::u16string_view oldName, int imageKind, int typeCode,
                         bool temporary, bool allRecords)
{
    if (imageKind == 0)
        return;
    // A passing image object tells the file's raster.
    CFormImage* image = doc.AttachImageFile(doc.AddNewImage(0), CString(path), imageKind, 0, false);
    if (!image)
        return;
    // The sizes are copied out while the image object is still in the document; `image` must not
    // be used after RemoveImage.
    const std::array<uint16_t, 3> sizes{image->pixelHeight, image->pixelWidth, image->resolution};
    doc.RemoveImage(image);

    const CString alias = platform::PathWithoutExtension(aliasName);
    const CString resource = MakeSafeName(alias.empty() ? platform::PathFileName(nameSource) : alias, false);
    // Taken once from `doc`, so the records entered below all get the same ink text.
    const CString ink = ImportedImageInkText(doc);
    const auto enter = [&](OrvexDoc_struct& record) {
        if (AddGraphicName(record, resource, path, imageKind, static_cast<uint32_t>(typeCode), sizes, 4, ink))
            record.Fonts.resourceSetChanged = true;
        // Looked up whatever AddGraphicName returned, so a graphic already registered under this
        // name still takes the aliases. Only when none is found does the record fail.
        graphic_name_record* graphic = FindImageNameRecord(record, nullptr, resource, 0);
        if (!graphic)
            return false;
        // Needed only when making the name safe changed more than its case. The result is ignored
        // here and for the old name: a refused alias does not undo the graphic.
        if (!alias.empty() && !platform::EqualsNoCase(alias, resource))
            AddAliasToGraphicEntry(record, *graphic, alias, temporary);
        if (!oldName.empty())
            AddAliasToGraphicEntry(record, *graphic, platform::PathWithoutExtension(oldName), temporary);
        return true;
    };
    if (allRecords)
        ForEachSameRecord(doc, enter);
    else
        enter(doc);
}

CString ImportedImageInkText(OrvexDoc_struct& doc)
{
    const InkCatalogNames inks = GetInkCatalogNames(doc);
    if (inks.catalog.empty())
        return {};
    // The cut comes after joining, so an overlong text loses its end, the ink name, first.
    return platform::Format(u"%s.%s.%s", inks.catalog, inks.palette, inks.ink).substr(0, 74);
}
