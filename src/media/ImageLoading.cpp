/*
 * Loads an image file into a new CImageSuper, converts its colours for the document and places it
 * in an ImageHandle. LoadImageForKind is the outer entry: it empties the handle, gates on the kind
 * and calls CreateImageHolder, which picks the holder colour, loads the page and runs
 * ApplyLoadConversion on it. The colour is settled before the load and travels in the holder's
 * inkColour. Failures end as a null holder, which LoadImageForKind turns into 0.
 */
#include "model/ImageLoading.h"

#include <new>

#include "workspace/Workspace.h"
#include "model/DefaultInkColour.h"
#include "model/DocColorSlots.h"
#include "colours/InkCatalogs.h"
#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/NumberedMessages.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentServices.h"
#include "platform/archive/CFileException.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CWaitCursor.h"

namespace {

// The index is the image kind. PCL stands at both 8 and 20, so a name cannot be turned back into
// one kind.
constexpr std::u16string_view kKindNames[] = {
    u"",    u"DIB", u"GIF", u"PCX", u"TIFF", u"JPEG", u"IMG", u"PSEG", u"PCL",  u"EPS", u"XES", u"LGO",
    u"AFP", u"PSD", u"TGA", u"LEAD", u"PS",  u"PDF",  u"WMF", u"PNG",  u"PCL", u"DOC", u"XLS",
};

constexpr uint8_t kImageLoadingInkSlot = 2;  // the first colour after black and white
constexpr uint32_t kImageLoadingNoInk = 0x80000000;

// The holder colour: the document's default ink; black in a one-colour
// document or one without a view. A third colour of the table stands for
// the ink.
COLORREF HolderColour(CDravikDoc& doc)
{
    const DocumentColourSettings& settings = doc.ColourSettings;
    if (settings.colorMode == kColorModeMonochrome || doc.GetFirstView() == nullptr)
        return 0;
    // Slot 2 exists only from three table entries up, hence the strict comparison; with two
    // entries the search goes on to the default ink.
    if (doc.Colours.colorCount > kImageLoadingInkSlot)
        return GetDocColorValue(doc, ColorReference{kImageLoadingInkSlot, 0, 0, 0}, true);
    InkCatalogNames names;
    if (settings.defaultInkSet) {
        names.catalog = platform::FieldText(settings.defaultCatalog);
        names.palette = platform::FieldText(settings.defaultPalette);
        names.ink = platform::FieldText(settings.defaultInk);
    } else {
        names = GetInkCatalogNames(doc);  // highlight-colour documents only
    }
    if (names.ink.empty())
        return 0;
    const uint32_t rgb = InkColorToRgb(doc, names.catalog, names.palette, names.ink);
    return rgb == kImageLoadingNoInk ? 0 : rgb;
}

// Red and blue change places: the ink conversions take 0x00RRGGBB.
COLORREF SwapRedBlue(COLORREF colour)
{
    // RGB puts its first argument in the low byte, so 0x00112233 comes out as 0x00332211, and a
    // second swap restores it.
    return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour));
}

}  // namespace

std::u16string_view ImageKindName(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kKindNames)))
        return {};
    return kKindNames[kind];
}

void ApplyLoadConversion(CDravikDoc& doc, CImageSuper& holder, int conversion, COLORREF colour)
{
    holder.inkColour = colour;
    holder.conversion = conversion;
    if (holder.BitsPerPixel() == 1)
        return;
    // The step up to 8 bits comes before the switch, so a 4-bit image is widened even when the
    // conversion number matches no case.
    if (holder.BitsPerPixel() == 4)
        holder.ConvertTo8bpp();
    switch (conversion) {
    case 1: holder.ConvertToOneColor(false); break;
    case 2: holder.ConvertToOneColor(true); break;
    // The holder takes a COLORREF; the stored colour has red in the high byte.
    case 3: holder.ConvertToOneInkColor(false, SwapRedBlue(colour)); break;
    case 4: holder.ConvertToOneInkColor(true, SwapRedBlue(colour)); break;
    case 5: holder.SeparateHighlightColor(true); break;
    case 6:
        if (holder.BitsPerPixel() >= 2) {
            // Conversion 6 is the only one that passes the document on: its default colours are
            // added before the separation.
            AddDefaultDocColors(doc);
            holder.SeparateHighlightColor(false);
        }
        break;
    default: break;
    }
}

std::unique_ptr<CImageSuper> CreateImageHolder(CDravikDoc& doc, const CString& path, int conversion,
                                               uint16_t pageNumber, uint8_t loadOption)
{
    const CWaitCursor wait;
    try {
        auto holder = std::make_unique<CImageSuper>(&doc);
        const COLORREF colour = HolderColour(doc);
        // Three colour bytes, blue first, as the holder keeps them.
        holder->inkColour = RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour));
        bool couldNotLoad = false;
        if (!holder->LoadFromFile(path, nullptr, couldNotLoad, loadOption != 0, 0, pageNumber)) {
            // With couldNotLoad set, nothing is reported here; message 10032 covers just the other
            // failures.
            if (!couldNotLoad) {
                const auto extension = FindFileExtension(FileNamePart(path));
                ReportError(doc, 10032, CString(FileNamePart(path)), extension ? extension->extension : CString(), 0);
            }
            return nullptr;
        }
        // inkColour is already swapped: a pure red ink, COLORREF 0x000000FF, is held as
        // 0x00FF0000, and conversions 3 and 4 swap it back for the holder.
        ApplyLoadConversion(doc, *holder, conversion, holder->inkColour);
        return holder;
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(&doc, e, path);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"LEAD image");
    }
    return nullptr;
}

int LoadImageForKind(CDravikDoc& doc, ImageHandle handle, const CString& path, int conversion, uint16_t& width,
                     uint16_t& height, uint16_t pageNumber, uint8_t loadOption, uint32_t& outWord)
{
    // Set before any check, so a refused kind or a failed load leaves a size of 0 by 0, outWord 4
    // and no old holder.
    width = height = 0;
    outWord = 4;
    handle.holder.reset();
    if (!IsHolderImageKind(handle.kind))
        return 0;
    std::unique_ptr<CImageSuper> holder = CreateImageHolder(doc, path, conversion, pageNumber, loadOption);
    if (!holder)
        return 0;
    // The incoming kind serves as a gate only; from here the kind follows the path.
    handle.kind = ImageKindOfPath(path);
    width = static_cast<uint16_t>(holder->Width());
    height = static_cast<uint16_t>(holder->Height());
    handle.holder = std::move(holder);
    return 1;
}

void ReleaseImageHandle(ImageHandle handle)
{
    handle.holder.reset();
    handle.kind = 0;
}
