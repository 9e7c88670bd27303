/*
 * Builds a business card design in memory and saves it as a design file. WriteExampleCardForm sets
 * up a document on the workspace, gives it the page size, resolves its fonts and then adds the
 * objects that the options ask for, placed in dots at 300 to the inch. Fonts come before the text,
 * because text runs refer to them by number. A missing font or an unwritten picture ends the work
 * with false before the design file is saved, though picture files may already be on disk.
 */
#include "example_card/ExampleCardForm.h"

#include <iostream>
#include <memory>

#include "files/DesignFileIo.h"
#include "commands/ResolveStyledFont.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "workspace/Workspace.h"

namespace {

constexpr int32_t kCardWidthDots = 1050;   // 3.5 in at 300 dpi
constexpr int32_t kCardHeightDots = 600;   // 2 in
constexpr int32_t kQrSideDots = 240;       // 0.8 in
// Taken off the QR Code's frame but not off its box: 240 - 57 leaves a frame of 183 dots.
constexpr uint16_t kQrQuietDots = 57;
constexpr int32_t kLandscape = 0;          // the card's orientation, and its fonts'

// Hands the length over in thousandths of a dot with the inch as its unit, so 30 dots become
// 30000.
value_unit CardDots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

// Makes a run that sets its font and ends its line. The length is read from run.text because the
// parameter has already been moved from, and it is kept in 16 bits, so a text must not exceed
// 65535 characters.
text_data_record CardRun(std::u16string text, int16_t font)
{
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    run.fontNumber = font;
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(run.text.size());
    return run;
}

// The page size is kept four ways, in the page setup and in the document, as thousandths and as
// whole dots: a width of 1050 is also stored as 1050000. They have to change together.
void SetCardPage(CDravikDoc& doc)
{
    doc.PageSetup.pageWidth = CardDots(kCardWidthDots);
    doc.PageSetup.pageHeight = CardDots(kCardHeightDots);
    doc.PageSetup.pageWidthDots = kCardWidthDots;
    doc.PageSetup.pageHeightDots = kCardHeightDots;
    doc.PageWidth = kCardWidthDots * 1000;
    doc.PageHeight = kCardHeightDots * 1000;
    doc.PageWidthDots = kCardWidthDots;
    doc.PageHeightDots = kCardHeightDots;
    // The document and its page setup each hold an orientation. kLandscape is 0 too, so they agree
    // with each other and with the fonts, which are resolved for the same value.
    doc.SetOrientation(0);
    doc.PageSetup.SetOrientation(kLandscape);
}

// A font of an installed family, as the font commands apply one to a text.
int DefineCardFont(CDravikDoc& doc, std::u16string_view family, int points, bool bold)
{
    FontStyleRequest style;
    // The request takes hundredths of a point, so 16 points are passed as 1600.
    style.pointSize = points * 100;
    style.bold = bold;
    const ResolvedFont font = ResolveStyledFont(doc, family, style, 0, kLandscape);
    // WriteExampleCardForm treats a number below 1 as a font that could not be had.
    return font.number;
}

// The box is inset 30 dots, a tenth of an inch, on all four sides. That is why 60 comes off each
// dimension, leaving 990 by 540.
void AddBorder(CDravikDoc& doc)
{
    CFormBox* box = doc.AddNewBox(0);
    box->x = CardDots(30);
    box->y = CardDots(30);
    box->width = CardDots(kCardWidthDots - 60);
    box->height = CardDots(kCardHeightDots - 60);
    box->borderWidth = 4;
}

void AddText(CDravikDoc& doc, int32_t x, int32_t y, std::u16string text, int font)
{
    CFormText* object = doc.AddNewText(0);
    object->x = CardDots(x);
    object->y = CardDots(y);
    object->fontOrientation = kLandscape;
    object->runs.Add(CardRun(std::move(text), static_cast<int16_t>(font)));
}

CFormDataBox* AddMergedText(CDravikDoc& doc, int32_t x, int32_t y, std::u16string field, int font)
{
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = CardDots(x);
    box->y = CardDots(y);
    box->boxWidth = CardDots(640);
    box->boxHeight = CardDots(70);
    box->fontOrientation = kLandscape;
    // A field is named by "$$", its name and a closing full stop, so NAME becomes "$$NAME.". The
    // run below repeats the same text. The 640 by 70 box is a starting size that a caller may
    // change through the returned pointer.
    box->fieldReference = u"$$" + field + u".";
    box->runs.Add(CardRun(box->fieldReference, static_cast<int16_t>(font)));
    return box;
}

// A 60 x 30 picture at 150 dpi, diagonal bands of `shade` on white.
bool WriteCardPicture(const CString& path, uint32_t shade)
{
    platform::RasterImage picture;
    if (picture.Create(60, 30, 24) != platform::kImageSuccess)
        return false;
    // Must match the resolution that AddPicture gives the image object. At 150 dpi the 60 by 30
    // pixels cover 0.4 by 0.2 inch, or 120 by 60 card dots.
    picture.SetXResolution(150);
    picture.SetYResolution(150);
    // Along a row the colour changes every six pixels: sums 0 to 5 take the shade, 6 to 11 are
    // white, and 12 starts the shade again. Each row shifts the pattern by one pixel, which makes
    // the bands diagonal.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            picture.SetPixelValue(x, y, (x + y) % 12 < 6 ? shade : 0xFFFFFFu);
    return platform::SaveImageFile(picture, path, platform::kFormatBmp) == platform::kImageSuccess;
}

CFormImage* AddPicture(CDravikDoc& doc, int32_t x, int32_t y, const CString& file)
{
    CFormImage* image = doc.AddNewImage(0);
    // The design stores the bare file name; the folder is used only for writing the picture.
    image->fileName = file;
    image->imageKind = 1;
    image->xPos = CardDots(x);
    image->yPos = CardDots(y);
    image->resolution = 150;
    return image;
}

// The logo on every card; the seal only where the record's name sorts
// before "Card Holder 2".
bool AddPictures(CDravikDoc& doc, const CString& imagesFolder)
{
    // The folder has to be there before the pictures are saved into it.
    platform::CreateFolders(imagesFolder);
    if (!WriteCardPicture(platform::JoinPath(imagesFolder, u"Logo.bmp"), 0x3060C0u)
        || !WriteCardPicture(platform::JoinPath(imagesFolder, u"Seal.bmp"), 0xC03020u)) {
        std::cerr << "make_example_card: the pictures could not be written\n";
        return false;
    }
    AddPicture(doc, 800, 60, u"Logo.bmp");
    CFormImage* seal = AddPicture(doc, 800, 420, u"Seal.bmp");
    seal->hasConditions = 1;
    image_condition choice;
    choice.node_type = kNodeImage;
    const std::u16string_view name = u"Seal.bmp";
    std::copy(name.begin(), name.end(), choice.image_name);
    image_condition rule;
    // The order is that of text, not of numbers: "Card Holder 10" gets the seal because 1 sorts
    // before 2, while "Card Holder 3" does not. The rule receives its picture before it is added
    // to the seal, so it is complete when handed over.
    rule.SetCondition(u"NAME", u"<", u"Card Holder 2", kCondOperand1Field);
    rule.children.Create().Add(choice);
    seal->conditions.Add(rule);
    return true;
}

}  // namespace

bool WriteExampleCardForm(Workspace& workspace, const CString& path, const ExampleCardOptions& options)
{
    auto doc = std::make_unique<CDravikDoc>();
    doc->InitDefaults(&workspace, 1);
    SetCardPage(*doc);
    const int firm = DefineCardFont(*doc, u"Liberation Sans", 16, true);
    const int name = DefineCardFont(*doc, u"Liberation Sans", 12, true);
    const int title = DefineCardFont(*doc, u"Liberation Sans", 10, false);
    // The family comes with fonts-liberation; without it the card has no fonts.
    if (firm < 1 || name < 1 || title < 1) {
        std::cerr << "make_example_card: the font family Liberation Sans is not installed\n";
        return false;
    }
    if (options.fixedContent) {
        AddBorder(*doc);
        AddText(*doc, 75, 80, u"Torvanis Print Works", firm);
    }
    AddMergedText(*doc, 75, 300, u"NAME", name);
    if (options.postalBars) {
        // No frame: the bars are as long as the record's digits measure.
        const int bars = DefineCardFont(*doc, u"WASP POSTNET", 12, false);
        // Checked only when the bars are wanted, so the other cards do not depend on this face.
        if (bars < 1) {
            std::cerr << "make_example_card: the face WASP POSTNET is unknown\n";
            return false;
        }
        AddMergedText(*doc, 75, 380, u"TITLE", bars);
    } else {
        AddMergedText(*doc, 75, 380, u"TITLE", title);
    }
    if (options.qrCode) {
        // Puts the square 75 dots from the right and bottom page edges, at x = 1050 - 75 - 240 =
        // 735 and y = 600 - 75 - 240 = 285. The merged texts end at 75 + 640 = 715, so they stay
        // clear of it.
        CFormDataBox* qr = AddMergedText(*doc, kCardWidthDots - 75 - kQrSideDots, kCardHeightDots - 75 - kQrSideDots,
                                         u"EMAIL", title);
        qr->qrCode = 1;
        // The symbol is drawn with its quiet zone, 57 dots more than the frame.
        qr->frameWidth = qr->frameHeight = kQrSideDots - kQrQuietDots;
        // Replaces the wide text box from AddMergedText with the full square.
        qr->boxWidth = qr->boxHeight = CardDots(kQrSideDots);
    }
    if (options.pictures && !AddPictures(*doc, options.imagesFolder))
        return false;
    doc->DataSettings.dataFileName = options.dataFileName;
    return SaveDesignFile(*doc, path);
}
