#include "example_card/ExampleCardForm.h"

#include <iostream>
#include <memory>

#include "files/DesignFileIo.h"
#include "commands/ResolveStyledFont.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "workspace/Workspace.h"

namespace {

constexpr int32_t kCardWidthDots = 1050;   // 3.5 in at 300 dpi
constexpr int32_t kCardHeightDots = 600;   // 2 in
constexpr int32_t kQrSideDots = 240;       // 0.8 in
constexpr uint16_t kQrQuietDots = 57;
constexpr int32_t kLandscape = 0;          // the card's orientation, and its fonts'

value_unit CardDots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

text_data_record CardRun(std::u16string text, int16_t font)
{
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    run.fontNumber = font;
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(run.text.size());
    return run;
}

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
    doc.SetOrientation(0);
    doc.PageSetup.SetOrientation(kLandscape);
}

// A font of an installed family, as the font commands apply one to a text.
int DefineCardFont(CDravikDoc& doc, std::u16string_view family, int points, bool bold)
{
    FontStyleRequest style;
    style.pointSize = points * 100;
    style.bold = bold;
    const ResolvedFont font = ResolveStyledFont(doc, family, style, 0, kLandscape);
    return font.number;
}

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
    box->fieldReference = u"$$" + field + u".";
    box->runs.Add(CardRun(box->fieldReference, static_cast<int16_t>(font)));
    return box;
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
    AddMergedText(*doc, 75, 380, u"TITLE", title);
    if (options.qrCode) {
        CFormDataBox* qr = AddMergedText(*doc, kCardWidthDots - 75 - kQrSideDots, kCardHeightDots - 75 - kQrSideDots,
                                         u"EMAIL", title);
        qr->qrCode = 1;
        // The symbol is drawn with its quiet zone, 57 dots more than the frame.
        qr->frameWidth = qr->frameHeight = kQrSideDots - kQrQuietDots;
        qr->boxWidth = qr->boxHeight = CardDots(kQrSideDots);
    }
    doc->DataSettings.dataFileName = options.dataFileName;
    return SaveDesignFile(*doc, path);
}
