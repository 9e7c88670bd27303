/*
 * Builds the list of files, fonts and barcode names that a document's job needs. ListJobResources
 * appends them in a fixed order of stages (data, design, barcodes, fonts, images) and stores the
 * list's length after each, so a stage is the stretch between two counts. The helpers mostly
 * append through AddWhenNew, which drops a file that is already listed; a few entries are pushed
 * directly where the file alone does not tell them apart. Data definition files go to a separate
 * array. Flags and mode decide how many of the stages run.
 */
#include "resources/JobResourceList.h"

#include <algorithm>
#include <optional>

#include "model/ConditionNode.h"
#include "core/FileNames.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CImageSuper.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "model/Symbology.h"
#include "platform/files/FileSystem.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "resources/ResourceFileChecks.h"

namespace {

constexpr int kJobResourceListUndefinedLogo = 11010;
// A form marked INTERNAL (bits 4-7 by form): the printer holds it.
constexpr uint32_t kJobResourceListInternalForm = 0x10;

// Form orders: the file lists take landscape first, the output run portrait.
constexpr int kJobResourceListFileOrder[] = {VariantLandscape, VariantPortrait, VariantInverseLandscape,
                                             VariantInversePortrait};
constexpr int kJobResourceListOutputOrder[] = {VariantPortrait, VariantLandscape, VariantInversePortrait,
                                               VariantInverseLandscape};

// The counts are 16 bits wide, so a longer list is held at 65535 instead of wrapping round to a
// small number.
uint16_t StageCount(const std::vector<resource_name>& list)
{
    return static_cast<uint16_t>(std::min<size_t>(list.size(), UINT16_MAX));
}

// Newness is judged by the file alone: a second entry with the same file but another display name
// or size is dropped.
void AddWhenNew(std::vector<resource_name>& list, const CString& file, const CString& display = {},
                uint16_t size = 0)
{
    if (IsResourceNameNew(file, list))
        list.push_back({file, display, size});
}

// A data file or a single defined field is enough; neither needs the other.
bool DocumentUsesData(const OrvexDoc_struct& doc)
{
    return !doc.DataSettings.dataFileName.empty() || !doc.DataSettings.definition.fields.IsEmpty();
}

// The defined record of a slot, with its name.
const font_record* DefinedSlot(OrvexDoc_struct& doc, int number, bool logo, CString& name)
{
    // The number indexes the slots directly, so callers must keep it within the table. The name is
    // written only when a record is returned.
    const font_record* record = doc.FontTable.fontSlots[static_cast<size_t>(number)];
    FontNameOfNumber found;
    if (record == nullptr || !GetFontNameByIndex(doc, number, found, logo, false))
        return nullptr;
    name = found.name;
    return record;
}

// The order only ranks forms that exist: a record with nothing but an inverse landscape form gives
// that one in either order. The result is -1 when the record has no form.
int FirstFormIndex(const font_record& record, const int (&order)[4])
{
    for (const int index : order)
        if (record.HasVariant(index))
            return index;
    return -1;
}

// The result points into the record's own variants, so it is good only as long as the record; null
// means no form.
const font_variant* FirstForm(const font_record& record, const int (&order)[4])
{
    const int index = FirstFormIndex(record, order);
    return index < 0 ? nullptr : &record.variants[static_cast<size_t>(index)];
}

// A scaled font's point size, else 24 times its height in 300-dpi dots.
uint16_t SlotSizeValue(const font_record& record)
{
    if (record.Has(kFontPrinterTemplate) && record.pointSize != 0)
        return record.pointSize;
    // A resolution of 0 counts as 300. A height of 50 dots at 300 dpi gives 24 * 50 = 1200; from
    // 2731 dots on the product no longer fits 16 bits and is held at 65535.
    const int32_t dots = ToDots300(record.cellHeight, record.resolution ? record.resolution : 300);
    return static_cast<uint16_t>(std::clamp<int32_t>(24 * dots, 0, UINT16_MAX));
}

std::optional<CString> InstalledFaceFile(std::u16string_view face)
{
    const std::optional<platform::FontFile> file =
        platform::SystemFontResolver().Resolve(platform::Utf16ToUtf8(face));
    // A face the resolver only replaces by a similar one does not count, as its file would belong
    // to another font. The empty result lets AddOutputFonts list the font by name.
    if (!file || !file->exact || file->path.empty())
        return std::nullopt;
    return platform::Utf8ToUtf16(file->path);
}

void AddDataFiles(std::vector<resource_name>& list, OrvexDoc_struct& doc, CStringArray& extra,
                  std::u16string_view base, uint32_t flags)
{
    if (!DocumentUsesData(doc))
        return;
    const CString& dataFile = doc.DataSettings.dataFileName;
    if (!dataFile.empty()) {
        const CString path = PrefixFolderIfRelative(dataFile, GetDataFolder(doc, false));
        // For an archive the data file joins the definition files in the extra array, and the data
        // stage of the list stays empty.
        if (flags & kListForArchive)
            extra.push_back(path);
        else
            AddWhenNew(list, path);
    }
    // The definition files do not depend on a data file: a document that only defines fields lists
    // them too.
    if (!(flags & kListNoDefinitions))
        AddDataDefinitionFiles(doc, base, extra);
}

// The file field of these entries holds a symbology name, not a path. Boxes without a symbology
// are passed over, and a symbology used by several boxes is listed once.
void AddBarcodeSymbologies(std::vector<resource_name>& list, const OrvexDoc_struct& doc)
{
    for (const CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        if (const Symbology* symbology = SymbologyOf(*box))
            AddWhenNew(list, CString(symbology->name));
}

void AddSlotFontFiles(std::vector<resource_name>& list, OrvexDoc_struct& doc)
{
    // Font numbers start at 1 and must stay below kFirstLogoNumber, because logos share the same
    // slot table.
    for (int n = 1; n <= doc.FontTable.fontCount && n < kFirstLogoNumber; ++n) {
        CString name;
        const font_record* record = DefinedSlot(doc, n, false, name);
        const font_variant* form = record ? FirstForm(*record, kJobResourceListFileOrder) : nullptr;
        // A form without a file name adds nothing here; only the output run goes on to look for an
        // installed font.
        if (form && !form->fileName.empty())
            AddWhenNew(list, LocateFontResourceFile(doc, form->fileName, GetFontsFolder(doc, false)), name);
    }
}

// The file of an image object (the file shown, else the file as placed).
CString ImageObjectFile(const OrvexDoc_struct& doc, const CFormImage& image)
{
    const CString& file = !image.fileName.empty() ? image.fileName : image.placedFileName;
    return file.empty() ? file : PrefixFolderIfRelative(file, GetImagesFolder(doc, false));
}

// The files an image object's condition tree names: each image node's
// printed file, else the file it shows, then its children's.
void AddConditionImageFiles(std::vector<resource_name>& list, const OrvexDoc_struct& doc,
                            const OCArray<image_condition>& nodes)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        const image_condition& node = nodes[i];
        if (node.node_type == kNodeImage) {
            CString file = platform::FieldText(node.image_companion);
            if (file.empty())
                file = platform::FieldText(node.image_name);
            if (!file.empty())
                AddWhenNew(list, PrefixFolderIfRelative(file, GetImagesFolder(doc, false)));
        }
        // Children are followed under a node of any type, so an image below a node that is not an
        // image itself is found as well.
        if (node.children)
            AddConditionImageFiles(list, doc, *node.children);
    }
}

void AddSlotImageFiles(std::vector<resource_name>& list, const OrvexDoc_struct& doc)
{
    for (const CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        // Once an object has conditions its own files are not listed, even when no node names a
        // file.
        if (image->conditions.GetSize() > 0) {
            AddConditionImageFiles(list, doc, image->conditions);
            continue;
        }
        const CString file = ImageObjectFile(doc, *image);
        if (!file.empty())
            AddWhenNew(list, file);
        // The print file comes in addition to the shown one; when both are the same file,
        // AddWhenNew keeps one entry.
        if (!image->printFileName.empty())
            AddWhenNew(list, PrefixFolderIfRelative(image->printFileName, GetImagesFolder(doc, false)));
    }
}

void AddOutputFonts(std::vector<resource_name>& list, OrvexDoc_struct& doc, bool allVariants, uint32_t flags)
{
    for (int n = 1; n <= doc.FontTable.fontCount && n < kFirstLogoNumber; ++n) {
        CString name;
        const font_record* record = DefinedSlot(doc, n, false, name);
        if (record == nullptr || !record->Has(kFontTrueTypeSubstitute))
            continue;
        const int index = FirstFormIndex(*record, kJobResourceListOutputOrder);
        if (index < 0)
            continue;
        // The internal bit belongs to the chosen form: index 2 tests 0x10 << 2 = 0x40. Such a font
        // is left out unless all variants or an archive are asked for.
        if ((record->flags & (kJobResourceListInternalForm << index)) && !allVariants && !(flags & kListForArchive))
            continue;
        const font_variant* form = &record->variants[static_cast<size_t>(index)];
        const uint16_t size = SlotSizeValue(*record);
        const CString face = DecodePrinterFontName(doc, name).baseName;
        std::optional<CString> file;
        // A file named by the form wins; only without one is the decoded face name looked up among
        // the installed fonts.
        if (!form->fileName.empty())
            file = LocateFontResourceFile(doc, form->fileName, GetFontsFolder(doc, false));
        else
            file = InstalledFaceFile(face);
        if (file)
            AddWhenNew(list, *file, name, size);
        else if (flags & kListForArchive)
            list.push_back({CString(), name, size});
        else
            AddWhenNew(list, face, name, size);
    }
}

void AddLogoFiles(std::vector<resource_name>& list, OrvexDoc_struct& doc, int mode)
{
    if (doc.FontTable.lastLogoNumber <= kNoLogoNumber)
        return;
    // The counts are a local copy, so they can be set to zero below to mark the logos already
    // dealt with.
    std::array<int, 128> counts = CountLogoUses(doc);
    for (const CFormLogo* logo : doc.ListOf<CFormLogo>().Objects()) {
        const int number = logo->logoNumber;
        const int index = number - kFirstLogoNumber;
        // The range tests must stand before the lookup in counts, which a number outside the logo
        // range would index wrongly.
        if (index < 0 || number >= kLastLogoNumber || counts[static_cast<size_t>(index)] == 0)
            continue;
        // Each logo is listed (or reported) once, whatever uses it.
        counts[static_cast<size_t>(index)] = 0;
        CString name;
        const font_record* record =
            number <= doc.FontTable.lastLogoNumber ? DefinedSlot(doc, number, true, name) : nullptr;
        if (record == nullptr) {
            // The message shows the number less 256, so 260 is reported as 4.
            ReportError(doc, kJobResourceListUndefinedLogo, number - 256);
            continue;
        }
        const font_variant* form = FirstForm(*record, kJobResourceListOutputOrder);
        if (form == nullptr || form->fileName.empty())
            continue;
        const CString file = LocateFontResourceFile(doc, form->fileName, GetImagesFolder(doc, false));
        AddWhenNew(list, file, name, SlotSizeValue(*record));
        if (mode == kResourceShortNames)
            continue;
        // The companion file has the logo's path with the extension .AUX. It is optional: it is
        // listed only when it exists.
        CString info = file;
        ForceFileExtension(info, u".AUX", nullptr, 0);
        if (platform::IsExistingFile(info))
            AddWhenNew(list, info);
    }
}

// One row of the variant table: what makes two uses of a file print
// differently.
ImageVariant ImageVariantOf(const CFormImage& image, const CString& file)
{
    ImageVariant row;
    row.file = file;
    row.values = {image.rotationDegrees, image.brightness, image.contrast, image.sharpen};
    // Mirroring counts 2 and the vertical flip 1, so an image with both has 3.
    row.flags = static_cast<uint8_t>(2 * (image.mirrored != 0) + (image.flippedVertical != 0));
    row.modes = {static_cast<uint8_t>(image.colourMode), image.invertColours};
    const SIZE shown = image.GetScaledPixelSize();
    // The scale is in ten-thousandths of the image's own size: 600 pixels shown as 300 give 5000.
    // The test keeps a size of 0 from being divided by, and the 64-bit product cannot overflow for
    // large images.
    if (image.pixelWidth != 0 && image.pixelHeight != 0) {
        row.scaleX = static_cast<int32_t>(int64_t{shown.cx} * 10000 / image.pixelWidth);
        row.scaleY = static_cast<int32_t>(int64_t{shown.cy} * 10000 / image.pixelHeight);
    }
    if (image.imageHolder) {
        // A negative index means the image has no single shade, and its key is 0. Otherwise the
        // key is the low 24 bits of that palette colour.
        const int shade = image.imageHolder->GetSingleShadeIndex();
        row.colourKey = shade >= 0 ? image.imageHolder->PaletteColour(shade) & 0xFFFFFF : 0;
    }
    return row;
}

// An extension the name already has is kept: "a" beside "b.tif" becomes "a.tif", while "a.bmp"
// stays as it is.
CString WithExtensionOf(CString name, std::u16string_view imageFile)
{
    const NameAndExtension parts = SplitFileExtension(FileNamePart(imageFile));
    if (SplitFileExtension(FileNamePart(name)).extension.empty() && !parts.extension.empty())
        name += u"." + CString(parts.extension);
    return name;
}

void AddImageVariants(std::vector<resource_name>& list, const OrvexDoc_struct& doc, int mode, bool allVariants,
                      uint32_t flags)
{
    ImageVariantTable variants;
    for (const CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        const CString& own = !image->fileName.empty() ? image->fileName : image->placedFileName;
        // An image with a condition tree prints the files its nodes name.
        std::vector<resource_name> named;
        AddConditionImageFiles(named, doc, image->conditions);
        CStringArray candidates;
        for (const resource_name& entry : named)
            candidates.push_back(CString(FileNamePart(entry.file)));
        // The object's own file is used only when the condition tree named none.
        if (candidates.empty() && !own.empty())
            candidates.push_back(own);
        for (const CString& candidate : candidates) {
            // Folder and extension come off first, so that only the base name is shortened; the
            // extension is then put back and the name placed in the images folder.
            const NameAndExtension parts = SplitFileExtension(FileNamePart(candidate));
            CString name = ShortenResourceBase(parts.name, mode);
            if (!parts.extension.empty())
                name += u"." + CString(parts.extension);
            const CString file = PrefixFolderIfRelative(name, GetImagesFolder(doc, false));
            // The table decides whether this use is a further variant. One file may thus be listed
            // several times when its uses print differently, which is why the entry is pushed
            // without AddWhenNew.
            if (!variants.Add(ImageVariantOf(*image, file), allVariants))
                continue;
            list.push_back({file, CString(), 0});
            // Further file names are added only for an image whose conditions named no file, and
            // only for an archive or when image names are asked for.
            if (!named.empty() || !(flags & (kListForArchive | kListImageNames)))
                continue;
            for (const CString* further : {&image->placedFileName, &image->printFileName})
                if (!further->empty() && *further != own)
                    AddWhenNew(list,
                               WithExtensionOf(PrefixFolderIfRelative(*further, GetImagesFolder(doc, false)), file));
        }
    }
}

}  // namespace

void AddDataDefinitionFiles(const OrvexDoc_struct& doc, std::u16string_view base, CStringArray& files)
{
    // The ".dbm" file is listed for every document: none is marked as
    // having no database.
    const CString folder = GetFormsFolder(doc, false);
    // A base of "order" gives order.dbm and order.jdt, both in the forms folder.
    files.push_back(PrefixFolderIfRelative(CString(base) + u".dbm", folder));
    files.push_back(PrefixFolderIfRelative(CString(base) + u".jdt", folder));
}

// The result depends on the path taken: false after the plain file listing and in mode
// kResourceNoFiles, true otherwise.
bool ListJobResources(std::vector<resource_name>& list, OrvexDoc_struct& doc, ResourceStageCounts& counts,
                      CStringArray& extra, int mode, bool allVariants, uint32_t flags)
{
    list.clear();
    counts = {};
    const CString base = ShortenResourceBase(SplitFileExtension(FileNamePart(doc.DocumentPath)).name, mode);
    // This path adds to the extra array without clearing it, so what the caller put there stays;
    // the list and the counts come back empty.
    if (flags & kListViewFiles) {
        // No printer form file is made, so none is listed.
        if (DocumentUsesData(doc) && !(flags & kListNoDefinitions))
            AddDataDefinitionFiles(doc, base, extra);
        return true;
    }
    extra.clear();
    AddDataFiles(list, doc, extra, base, flags);
    counts.afterData = StageCount(list);

    AddWhenNew(list, PrefixFolderIfRelative(FormResourceEntry(doc.DocumentPath, mode), GetFormsFolder(doc, false)));
    counts.afterDesign = StageCount(list);

    AddBarcodeSymbologies(list, doc);
    counts.afterBarcodes = StageCount(list);
    // Stages that are not listed end where the barcodes end.
    counts.afterFonts = counts.afterImages = counts.afterBarcodes;

    // The plain file listing covers font and image files but no logos, and ends here.
    if (flags & kListResourceFiles) {
        AddSlotFontFiles(list, doc);
        counts.afterFonts = StageCount(list);
        AddSlotImageFiles(list, doc);
        counts.afterImages = StageCount(list);
        return false;
    }
    if (mode == kResourceNoFiles)
        return false;
    // Fonts and images are listed when output resources are asked for; an archive alone lists them
    // only for a document that uses no data.
    const bool runs = (flags & kListOutputResources) || ((flags & kListForArchive) && !DocumentUsesData(doc));
    if (!runs)
        return true;
    AddOutputFonts(list, doc, allVariants, flags);
    counts.afterFonts = StageCount(list);
    AddLogoFiles(list, doc, mode);
    if (mode == kResourceShortNames && DocumentNeedsPageImage(doc)) {
        CString pageImage = PrefixFolderIfRelative(base, GetImagesFolder(doc, false));
        ForceCStringExtension(pageImage, u".IMG");
        list.push_back({pageImage, CString(), 0});
    }
    AddImageVariants(list, doc, mode, allVariants, flags);
    // The image stage takes in logos, the page image and the image variants together.
    counts.afterImages = StageCount(list);
    return true;
}
