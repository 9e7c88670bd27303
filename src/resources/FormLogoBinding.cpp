// Logos and their font-table slots, files and screen bitmaps.

#include <memory>
#include <optional>
#include <string_view>

#include "workspace/OrvexDocument.h"
#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormLogo.h"
#include "model/FontModes.h"
#include "model/ImageLoading.h"
#include "resources/LogoFileLookup.h"
#include "model/RotateFormObject.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"
#include "fonts/LogoColorList.h"
#include "resources/LogoFontImage.h"
#include "resources/PrinterLogoFile.h"
#include "units/Length.h"

namespace {

constexpr size_t kLogoNameChars = 67;

// The logo of a printer logo file drawn as a picture; none when the file is
// no such logo or nothing of it prints. A one-colour logo whose file names
// its ink prints in that ink's colour (`inkColoured` tells whether it does).
std::unique_ptr<CImageSuper> LogoFileBitmap(CDravikDoc& doc, const CString& path, uint8_t& inkColoured)
{
    if (!IsPrinterLogoFile(path))
        return nullptr;
    const std::optional<LogoFont> read = ReadPrinterLogoFile(doc, path);
    if (!read)
        return nullptr;
    std::optional<platform::RasterImage> bitmap = DrawLogoFont(doc, *read, 0);
    if (!bitmap)
        return nullptr;
    auto holder = std::make_unique<CImageSuper>(&doc);
    holder->TakeBitmap(std::move(*bitmap));
    inkColoured = 0;
    if (read->secondText.empty() && !read->inkNames[0].empty()) {
        const uint32_t rgb = LogoColorFromName(&doc, read->inkNames[0]);
        holder->SetInkPaletteEntry(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), false);
        inkColoured = rgb != 0 ? 1 : 0;
    }
    return holder;
}

// A logo file the resource set does not define is entered in it, in this
// document and in every open copy of it, so that the logo gets a font slot
// and its file is listed with the document's resources.
void DefineLogoInOpenCopies(CDravikDoc& doc, const CFormLogo& logo, const LogoFont& read)
{
    const std::u16string_view name = std::u16string_view(logo.logoName).substr(0, kLogoNameChars);
    const int code = static_cast<int>(logo.logoOrientation);
    DefineLogoFromFile(doc, name, read, logo.logoPath, code);
    Workspace* workspace = GetWorkspace();
    int position = 0;
    while (CDravikDoc* other = workspace ? workspace->NextOpenDocument(position) : nullptr)
        if (other != &doc && IsSameDocument(other, &doc))
            DefineLogoFromFile(*other, name, read, logo.logoPath, code);
}

}  // namespace

void CFormLogo::BindLogoFont(CDravikDoc& doc, CWnd* window, bool takeAttributes)
{
    (void)window;  // slots are defined with the document's own measuring context
    const std::u16string_view name = std::u16string_view(logoName).substr(0, kLogoNameChars);
    int n = FindLogoNumber(doc, name);
    if (n > doc.FontTable.lastLogoNumber) {
        n = DefineFontSlot(doc, name, false, true, true);
        if (n >= kFirstLogoNumber && n < kLastLogoNumber && takeAttributes) {
            int code = 0;
            GetFontVariantName(doc.FontTable.fontSlots[static_cast<size_t>(n)], &code);
            logoOrientation = static_cast<uint32_t>(code & 3);
            turnToDo = static_cast<uint32_t>(FontModeDifference(doc, static_cast<int>(logoOrientation), n));
        }
    }
    logoNumber = static_cast<int16_t>(n);
    if (n >= kFirstLogoNumber && n <= doc.FontTable.lastLogoNumber)
        logoRecord = doc.FontTable.fontSlots[static_cast<size_t>(n)];
}

bool CFormLogo::LoadLogoBitmap(CDravikDoc& doc, int conversion)
{
    const bool holderKind = logoImageKind == 1 || (logoImageKind >= 2 && logoImageKind <= 5)
        || (logoImageKind >= 13 && logoImageKind <= 22);
    if (!holderKind) {
        ReleaseBitmap();
        return false;
    }
    const CString title = platform::PathWithoutExtension(FileNamePart(logoPath));
    const CString path = platform::JoinPath(GetImagesFolder(doc, false), title + u".BMP");
    // A preview bitmap beside the images wins; without one a printer logo
    // file is drawn from its own cells.
    std::unique_ptr<CImageSuper> holder =
        FileExistsState(path) == NoSuchFile ? LogoFileBitmap(doc, logoPath, inkColoured) : nullptr;
    if (!holder)
        holder = CreateImageHolder(doc, path, conversion, 0, 0);
    if (!holder)
        return false;
    logoImage = std::move(holder);
    logoWidth = static_cast<uint16_t>(logoImage->Width());
    logoHeight = static_cast<uint16_t>(logoImage->Height());
    xPos = value_unit::Resolved(0, GetWorkspace()->m_Preferences.FormUnit());
    yPos = value_unit::Resolved(0, GetWorkspace()->m_Preferences.FormUnit());
    CalcBounds(doc);
    NormalizeBounds(doc);
    return true;
}

CFormLogo* CDravikDoc::AttachLogoFile(CFormLogo* logo, const CString& name, const CString& path, uint32_t logoKind,
                                      int conversion, bool redraw)
{
    FileErrorShown = 0;
    if (logo == nullptr || path.empty())
        return logo;
    logo->logoKind = logoKind;
    logo->logoImageKind = 1;
    logo->placedFileName = path;
    logo->logoName = name.empty() ? platform::PathWithoutExtension(FileNamePart(path)) : name;

    logo->logoWidth = logo->logoHeight = 0;
    logo->logoPath = FindPlacedLogoFile(*this, path);
    // A printer logo file gives its own orientation and cells; any other
    // logo resolves through the resource set's logo of that name.
    std::optional<LogoFont> read;
    if (IsPrinterLogoFile(logo->logoPath))
        read = ReadPrinterLogoFile(*this, logo->logoPath);
    if (read) {
        logo->logoOrientation = LogoFileOrientation(*read);
        DefineLogoInOpenCopies(*this, *logo, *read);
    }
    logo->BindLogoFont(*this, nullptr, !read);
    logo->orientation = logo->turnToDo =
        static_cast<uint32_t>(((static_cast<int>(logo->logoOrientation) - static_cast<int>(GetFontModeFlags())) % 4
                               + 4) % 4);
    const bool resolved = logo->logoRecord != nullptr || read.has_value();
    if (!resolved || FileErrorShown || !logo->LoadLogoBitmap(*this, conversion)) {
        // The logo itself leaves the list, wherever it stands in it.
        ListOf<CFormLogo>().Remove(logo);
        return nullptr;
    }
    while (logo->turnToDo != 0) {
        logo->logoImage->Rotate90(false);
        ++logo->quarterTurns;
        RotateRecordQuarterTurn(*logo);
    }
    if (redraw) {
        if (CView* view = GetFirstView()) {
            // Centred on the page, whatever tool the view has.
            (void)view;
            logo->xPos = value_unit::Resolved(Length::FromDots((PageWidthDots - logo->logoWidth) / 2).MilliDots(),
                                              GetWorkspace()->m_Preferences.FormUnit());
            logo->yPos = value_unit::Resolved(Length::FromDots((PageHeightDots - logo->logoHeight) / 2).MilliDots(),
                                              GetWorkspace()->m_Preferences.FormUnit());
            logo->CalcBounds(*this);
            logo->NormalizeBounds(*this);
        }
    }
    return logo;
}
