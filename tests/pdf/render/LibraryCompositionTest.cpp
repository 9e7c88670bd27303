// A form with one object of every kind, merged with the records of a data
// file and composed through the real module into a PDF of three pages, read
// back with independent tools and compared with the design view's drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "TestFont.h"
#include "LibraryPage.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "data/RecordFieldsFixture.h"
#include "data/UpRecord.h"
#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/FormObjectSets.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/imaging/BmpEncoder.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/FixedField.h"

namespace {

// The stored value is in thousandths of a dot, so 300 dots go in as 300000.
value_unit FormDots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

text_data_record FormRun(std::u16string text, int16_t font)
{
    // The length has to match the text and is held in 16 bits, so a run must stay below 65536
    // units. The font number refers both to the fonts the fixture puts into the form and to the
    // position in fontOutputNames.
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    run.fontNumber = font;
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(run.text.size());
    return run;
}

// Holds a form with two colours, two fonts and an image folder, on top of the record fields of its
// base. BuildForm supplies the elements, and the evaluator is bound to the base's fields, so
// conditions and merging see the same current record.
class LibraryComposition : public RecordFieldsFixture {
protected:
    LibraryComposition() : form_(std::make_unique<CDravikDoc>())
    {
        CreateDocColorSlot(*form_, PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(*form_, PackRgb(255, 255, 255), 0, false);
        form_->InOutputRun = 1;
        frame_.OutputRunActive = true;
        // Must exist before WriteLogo, since opening the output file does not create folders.
        std::filesystem::create_directories(folder_ / "Images");
        platform::CopyToField(form_->ImagesFolder, platform::FromOsPath((folder_ / "Images/").string()));
        Font(1, 0);
        Font(2, 1200);
    }
    // This body runs before the base fixture is torn down, so the base sees the output run already
    // ended.
    ~LibraryComposition() override { frame_.OutputRunActive = false; }

    // Font `number` with metrics of 20-dot characters.
    void Font(int number, uint16_t pointSize) { PutTestFont(*form_, number, {20, 50, 40, pointSize}); }

    // A striped 120 x 60 picture at 300 dpi.
    void WriteLogo()
    {
        // The pattern is ten-pixel squares of grey 200 and 40, equal in all three channels. Pixel
        // (15, 5) gives 1 + 0 = 1 and is dark; pixel (15, 15) gives 1 + 1 = 2 and is light.
        platform::RasterImage image;
        image.Create(120, 60, 24);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                for (int c = 0; c < 3; ++c)
                    image.Row(y)[x * 3 + c] = static_cast<uint8_t>((x / 10 + y / 10) % 2 ? 40 : 200);
        image.SetXResolution(300);
        image.SetYResolution(300);
        const auto bytes = platform::EncodeBmp(image);
        std::ofstream(folder_ / "Images" / "logo.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The form's page list: a line, box, circle, path, OMR mark, text, data
    // box, two barcodes and an image, in drawing order.
    void BuildForm(OCArray<s_FormArrayElements>& list)
    {
        // Each element goes into the list with a kind that must name its real class. Box, circle
        // and path lie between 1500 and 2600 dots down and left of 2100 across, apart from texts,
        // barcodes and logo, because the test later compares the ink of that region alone.
        line_ = new CFormLine;
        line_->x1 = FormDots(300);
        line_->y1 = FormDots(300);
        line_->x2 = FormDots(1500);
        line_->y2 = FormDots(300);
        line_->width = 8;
        list.Add({line_, KindLine});

        box_ = new CFormBox;
        box_->x = FormDots(300);
        box_->y = FormDots(1500);
        box_->width = FormDots(900);
        box_->height = FormDots(450);
        box_->borderWidth = 8;
        list.Add({box_, KindBox});

        circle_ = new CFormCircle;
        circle_->centreX = FormDots(1800);
        circle_->centreY = FormDots(1725);
        circle_->radius = FormDots(200);
        circle_->width = 8;
        list.Add({circle_, KindCircle});

        path_ = new CFormPath;
        // Three corners are enough: `closed` joins the last point back to the first, giving a
        // triangle.
        for (const auto& [x, y] : {std::pair{300, 2200}, {900, 2200}, {600, 2600}}) {
            path_point p;
            p.x = FormDots(x);
            p.y = FormDots(y);
            path_->points.push_back(p);
        }
        path_->closed = 1;
        path_->width = 8;
        list.Add({path_, KindPath});

        list.Add({new CFormOMR, KindOmr});

        auto* greeting = new CFormText;
        greeting->x = FormDots(300);
        greeting->y = FormDots(500);
        greeting->runs.Add(FormRun(u"Dear customer", 1));
        list.Add({greeting, KindText});

        dataBox_ = new CFormDataBox;
        dataBox_->x = FormDots(300);
        dataBox_->y = FormDots(700);
        // A placeholder runs from the two dollar signs to its full stop, which is consumed with
        // it. The first record therefore gives "Ann from Oslo" without a stop after either field.
        dataBox_->runs.Add(FormRun(u"$$NAME. from $$CITY.", 1));
        list.Add({dataBox_, KindDataBox});

        auto* qr = new CFormText;
        qr->x = FormDots(1700);
        qr->y = FormDots(300);
        // This flag turns the text into a symbol; the frame of 300 x 300 dots makes it one inch
        // square.
        qr->qrCode = 1;
        qr->frameWidth = qr->frameHeight = 300;
        qr->runs.Add(FormRun(u"https://example.org/card/1042", 1));
        list.Add({qr, KindText});

        auto* code128 = new CFormText;
        code128->x = FormDots(300);
        code128->y = FormDots(1100);
        code128->frameWidth = 900;
        code128->frameHeight = 150;
        // No flag marks this text as a barcode. It differs from the greeting by its frame and by
        // font 2, whose output name the test sets to that of a barcode font. It ends at 1100 + 150
        // = 1250 dots, above the compared region.
        code128->runs.Add(FormRun(u"CARD1042", 2));
        list.Add({code128, KindText});

        auto* logo = new CFormImage;
        logo->fileName = u"logo.bmp";
        // At 2150 dots the picture begins right of the compared region, so its dark squares do not
        // count as shape ink.
        logo->xPos = FormDots(2150);
        logo->yPos = FormDots(2200);
        list.Add({logo, KindImage});
    }

    static std::string Tool(const std::string& command)
    {
        // The exit status is dropped: a tool that fails or is missing shows up as absent text in
        // the assertions that follow.
        std::string output;
        RunRenderCommand(command, output);
        return output;
    }

    // Ink (darker than mid grey) per cell of `cell` pixels.
    static std::vector<bool> InkCells(const std::vector<uint8_t>& grey, int width, int height, int cell)
    {
        // One dark pixel marks its whole cell, so thin lines survive the coarse grid. Pixels
        // beyond the last full cell are ignored. The view gives 2550 / 50 by 3300 / 50 cells and
        // the page 612 / 12 by 792 / 12, both 51 x 66, so equal indices mean the same place on
        // paper.
        const int cw = width / cell, ch = height / cell;
        std::vector<bool> ink(static_cast<size_t>(cw * ch), false);
        for (int y = 0; y < ch * cell; ++y)
            for (int x = 0; x < cw * cell; ++x)
                if (grey[static_cast<size_t>(y) * width + x] < 128)
                    ink[static_cast<size_t>((y / cell) * cw + x / cell)] = true;
        return ink;
    }

    std::unique_ptr<CDravikDoc> form_;
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
    // Null until BuildForm runs. They point at elements that were handed to the list, so they may
    // be used only while those elements exist.
    CFormLine* line_ = nullptr;
    CFormBox* box_ = nullptr;
    CFormCircle* circle_ = nullptr;
    CFormPath* path_ = nullptr;
    CFormDataBox* dataBox_ = nullptr;
};

TEST_F(LibraryComposition, AFormOfEveryKindMergedWithItsRecordsGivesASoundPdf)
{
    OpenNames();
    WriteLogo();
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    CPDFGenerator generator(page.Calls(), *form_);
    generator.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
    // Indexed by font number. Fonts start at 1, so the first entry is left empty.
    generator.textRun.fontOutputNames = {CString(), u"Helvetica", u"WASP 128"};
    generator.recordFields = &fields_;
    generator.elementConditions = &conditions_;
    IsolatedFormElements sets;
    generator.formElements = &sets;
    // A reference, not a copy: BuildForm fills the very set the generator was given.
    OCArray<s_FormArrayElements>& list = sets.sets[IsolatedFormElements::Variable];
    BuildForm(list);
    // Each record's up shows what its load merged into it.
    UpRecord up;
    // The load takes its record from currentRecordIndex, so the loop sets that index before
    // drawing. It captures `up` by reference, which is why the variable lives outside the loop and
    // is emptied for each record; otherwise merged text of the previous record could remain.
    generator.composition.loadRecord = [&](bool, bool) {
        GoTo(generator.run.currentRecordIndex);
        MergeDataIntoDataBox(fields_, conditions_, up.merged, *dataBox_, false);
        return CPDFGenerator::RecordBookmark{};
    };
    for (int record = 0; record < 3; ++record) {
        // The document already begins with one page, so three records need only two new ones.
        if (record > 0)
            page.Calls().DPLNewPage();
        generator.run.currentRecordIndex = record;
        up = UpRecord{};
        generator.DrawUp(up, [&] { EXPECT_EQ(generator.ComposePage(list, -1), -1); });
    }
    const auto pdf = page.Save("form.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);

    // The merged texts in reading order, record by record.
    const std::string text = Tool("pdftotext -layout '" + pdf.string() + "' -");
    // The search resumes behind each match, so the three "Dear customer" lines must be three
    // separate occurrences, each followed by the text of its own record.
    size_t at = 0;
    for (const std::string line : {"Dear customer", "Ann from Oslo", "Dear customer", "from Bergen", "Dear customer",
                                   "Zoe from Rome"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found + line.size();
    }

    // One image object for the logo on three pages.
    std::istringstream images(Tool("pdfimages -list '" + pdf.string() + "'"));
    std::string row;
    std::vector<std::string> objects;
    int placed = 0;
    while (std::getline(images, row)) {
        std::istringstream columns(row);
        std::vector<std::string> words;
        for (std::string w; columns >> w;)
            words.push_back(w);
        // Its soft mask is listed under the same object.
        if (words.size() < 12 || words[2] != "image")
            continue;
        ++placed;
        objects.push_back(words[10]);  // the image's object number
    }
    // Three placements that share one object number mean the picture was embedded once and reused.
    EXPECT_EQ(placed, 3);
    ASSERT_FALSE(objects.empty());
    for (const std::string& object : objects)
        EXPECT_EQ(object, objects.front());

    // Both barcodes of the first page read back with their data.
    const std::string png = (folder_ / "first").string();
    Tool("pdftoppm -r 300 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png + "'");
    const std::string read = Tool("zbarimg -q '" + png + ".png'");
    EXPECT_NE(read.find("QR-Code:https://example.org/card/1042"), std::string::npos) << read;
    EXPECT_NE(read.find("CODE-128:CARD1042"), std::string::npos) << read;

    // The shapes where the design view draws them: ink per tenth of an inch
    // of the page at 72 dpi and of the view's 300-dpi drawing agree.
    const LibraryPage::Pixels rendered = page.Render(pdf);
    // Letter width at 72 dpi. A failed rendering comes back empty and stops here, before InkCells
    // is given a grid that does not match the view's.
    ASSERT_EQ(rendered.width, 612);
    // White to begin with, so that only what the shapes paint can count as ink.
    auto view = std::make_shared<platform::PixelImage>(2550, 3300, RGB(255, 255, 255));
    {
        // The device context ends with this block, before the pixels are read.
        CDC dc(std::make_shared<platform::PainterSurface>(view, 300, 300));
        line_->CalcBounds(*form_);
        box_->CalcBounds(*form_);
        circle_->CalcBounds(*form_);
        path_->NormalizeBounds(*form_, false);
        EXPECT_EQ(line_->DrawOnView(dc, *form_, false, nullptr), 1);
        EXPECT_EQ(box_->DrawOnView(dc, *form_, false, nullptr), 1);
        EXPECT_EQ(circle_->DrawOnView(dc, *form_, false, nullptr), 1);
        EXPECT_EQ(path_->DrawOnView(dc, *form_, false, nullptr), 1);
    }
    std::vector<uint8_t> viewGrey(static_cast<size_t>(2550 * 3300));
    for (int y = 0; y < 3300; ++y)
        for (int x = 0; x < 2550; ++x)
            viewGrey[static_cast<size_t>(y) * 2550 + x] = GetGValue(view->Pixel(x, y));
    // Cells of a sixth of an inch: 50 dots of the view, 12 pixels of the page.
    const std::vector<bool> viewInk = InkCells(viewGrey, 2550, 3300, 50);
    const std::vector<bool> pageInk = InkCells(rendered.grey, rendered.width, rendered.height, 12);
    // The shapes' region of the page: left of the logo, below the barcodes.
    const int columns = 2550 / 50;
    int compared = 0, differing = 0, inked = 0;
    // Rows 28 to 53 and columns 0 to 41 give 26 x 42 = 1092 cells.
    for (int cy = 1400 / 50; cy < 2700 / 50; ++cy)
        for (int cx = 0; cx < 2100 / 50; ++cx) {
            const size_t cell = static_cast<size_t>(cy * columns + cx);
            ++compared;
            inked += viewInk[cell] ? 1 : 0;
            differing += viewInk[cell] != pageInk[cell] ? 1 : 0;
        }
    // Without a minimum of ink, two blank drawings would agree perfectly.
    EXPECT_GT(inked, 100) << "the view drew the shapes";
    ASSERT_GT(compared, 500);
    // At most a tenth of the inked cells may differ, which allows for edges that fall into a
    // neighbouring cell. With 150 inked cells, 15 may differ.
    EXPECT_LE(differing * 100, inked * 10) << differing << " of " << inked << " inked cells differ";
}

}  // namespace
