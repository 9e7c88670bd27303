// Sheets drawn by copies of the run's generator onto tapes, replayed in
// order with each sheet's effects taken back, against the same sheets drawn
// by one generator: the library gets the same calls and the generators end
// alike. A sheet meeting something new on a copy is drawn again in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "TestFont.h"
#include "RecordingPdfCalls.h"
#include "colours/ColourConversions.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "data/RecordFieldsFixture.h"
#include "data/UpRecord.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/DocColorSlots.h"
#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfCallTape.h"
#include "pdf/run/FormObjectSets.h"
#include "platform/files/Path.h"

namespace {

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

// The calls that change the document: a tape asks the questions of its
// answers and keeps none of them, a sheet drawn again asks the library.
std::vector<std::string> Changes(const std::vector<std::string>& calls)
{
    static const char* const questions[] = {"DPLGetTextWidth", "DPLPageCount",  "DPLSelectedPage", "DPLGetPageBox",
                                            "DPLPageWidth",    "DPLPageHeight", "DPLImage",        "DPLSelectedDocument",
                                            "DPLLastErrorCode", "DPLAnnotationCount"};
    std::vector<std::string> changes;
    for (const std::string& call : calls)
        if (std::none_of(std::begin(questions), std::end(questions),
                         [&call](const char* question) { return call.rfind(question, 0) == 0; }))
            changes.push_back(call);
    return changes;
}

constexpr int kUpsPerSheet = 2;
constexpr int kSheets = 4;

// A card of a text, a box, two data boxes, a QR Code and a Code 128 symbol,
// two up a sheet. The note's face (font 3) is first met on the second sheet.
class WorkerCopy : public RecordFieldsFixture {
protected:
    WorkerCopy() : form_(std::make_unique<CDravikDoc>())
    {
        CreateDocColorSlot(*form_, PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(*form_, PackRgb(200, 0, 0), 0, false);
        form_->InOutputRun = 1;
        frame_.OutputRunActive = true;
        Font(1, 0);
        Font(2, 1200);
        Font(3, 900);
        EXPECT_EQ(Open("cards.csv",
                       "NAME,CITY,NOTE\nAnn,Oslo,\nBob,Bergen,\nZoe,Rome,VIP\nEve,Nice,\nIda,Pisa,New\nJon,Bonn,\n"
                       "Kai,Riga,\nLea,Lyon,\n")
                      .result,
                  1);
        BuildForm();
    }
    ~WorkerCopy() override { frame_.OutputRunActive = false; }

    void Font(int number, uint16_t pointSize) { PutTestFont(*form_, number, {20, 50, 40, pointSize}); }

    CFormDataBox* AddDataBox(const char16_t* text, int16_t font, int32_t y)
    {
        auto* box = new CFormDataBox;
        box->x = CardDots(60);
        box->y = CardDots(y);
        box->runs.Add(CardRun(text, font));
        List().Add({box, KindDataBox});
        return box;
    }

    void BuildForm()
    {
        auto* frame = new CFormBox;
        frame->x = CardDots(20);
        frame->y = CardDots(20);
        frame->width = CardDots(1000);
        frame->height = CardDots(560);
        frame->borderWidth = 4;
        frame->lineColour.slot = 1;
        List().Add({frame, KindBox});

        auto* greeting = new CFormText;
        greeting->x = CardDots(60);
        greeting->y = CardDots(60);
        greeting->runs.Add(CardRun(u"Dear customer", 1));
        List().Add({greeting, KindText});

        dataBoxes_.push_back(AddDataBox(u"$$NAME. from $$CITY.", 1, 160));
        dataBoxes_.push_back(AddDataBox(u"$$NOTE.", 3, 260));

        auto* qr = qr_ = new CFormText;
        qr->x = CardDots(760);
        qr->y = CardDots(60);
        qr->qrCode = 1;
        qr->frameWidth = qr->frameHeight = 200;
        qr->runs.Add(CardRun(u"https://example.org/card", 1));
        List().Add({qr, KindText});

        auto* code128 = new CFormText;
        code128->x = CardDots(60);
        code128->y = CardDots(400);
        code128->frameWidth = 600;
        code128->frameHeight = 120;
        code128->runs.Add(CardRun(u"CARD1042", 2));
        List().Add({code128, KindText});
    }

    OCArray<s_FormArrayElements>& List() { return sets_.sets[IsolatedFormElements::Variable]; }

    // A run's generator over `pdf`, set up as the run sets it.
    std::unique_ptr<CPDFGenerator> RunGenerator(PdfCalls& pdf)
    {
        auto generator = std::make_unique<CPDFGenerator>(pdf, *form_);
        generator->formColors = {PackRgb(0, 0, 0), PackRgb(200, 0, 0)};
        generator->textRun.fontOutputNames = {CString(), u"Helvetica", u"WASP 128", u"Courier"};
        generator->recordFields = &fields_;
        generator->elementConditions = &conditions_;
        generator->formElements = &sets_;
        generator->countResourceUses = true;
        return generator;
    }

    // The up of `record`, its data boxes merged as the run merges them.
    UpRecord MergeUp(int record)
    {
        GoTo(record);
        UpRecord up;
        up.record = record;
        for (CFormDataBox* box : dataBoxes_)
            MergeDataIntoDataBox(fields_, conditions_, up.merged, *box, false);
        return up;
    }
    // The records of `sheet` on a new page, each merged and drawn at its
    // place.
    void DrawSheet(CPDFGenerator& generator, int sheet)
    {
        generator.Pdf().DPLNewPage();
        generator.ResetDrawingState(false);
        for (int up = 0; up < kUpsPerSheet; ++up) {
            const int record = sheet * kUpsPerSheet + up;
            UpRecord merged = MergeUp(record);
            generator.run.currentRecordIndex = record;
            generator.run.compositionOriginX = up * 1100;
            generator.run.compositionOriginY = 100;
            generator.textRun.compositionOriginX = generator.run.compositionOriginX;
            generator.textRun.compositionOriginY = generator.run.compositionOriginY;
            generator.DrawUp(merged, [&] { generator.ComposePage(List(), -1); });
        }
    }

    // What a later sheet or the run's end reads of a generator.
    static void ExpectSameEnd(const CPDFGenerator& got, const CPDFGenerator& want)
    {
        EXPECT_EQ(got.fontKeys, want.fontKeys);
        EXPECT_EQ(got.fontIds, want.fontIds);
        EXPECT_EQ(got.fontUseCounts, want.fontUseCounts);
        EXPECT_EQ(got.fontsAdded, want.fontsAdded);
        EXPECT_EQ(got.unicodeSubsets, want.unicodeSubsets);
        EXPECT_EQ(got.drawnObjects, want.drawnObjects);
        EXPECT_EQ(got.outlineIds, want.outlineIds);
        EXPECT_EQ(got.outlineLevels, want.outlineLevels);
        EXPECT_EQ(got.composition.passCounter, want.composition.passCounter);
        EXPECT_EQ(got.composition.lastLoadedRecord, want.composition.lastLoadedRecord);
        EXPECT_EQ(got.imageCache.Size(), want.imageCache.Size());
        EXPECT_EQ(got.state.fillValue, want.state.fillValue);
        EXPECT_EQ(got.state.strokeValue, want.state.strokeValue);
        EXPECT_EQ(got.state.textValue, want.state.textValue);
        EXPECT_EQ(got.state.lineWidthKey, want.state.lineWidthKey);
        EXPECT_EQ(got.kerningDone, want.kerningDone);
    }

    std::unique_ptr<CDravikDoc> form_;
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
    IsolatedFormElements sets_;
    std::vector<CFormDataBox*> dataBoxes_;
    CFormText* qr_ = nullptr;
};

TEST_F(WorkerCopy, SheetsDrawnOnCopiesMakeTheCallsAndEndStateOfOneGenerator)
{
    const std::map<std::string, double> answers{{"DPLGetTextWidth", 40}};

    // (a) One generator draws every sheet.
    RecordingPdfCalls direct;
    direct.answers = answers;
    auto one = RunGenerator(direct);
    for (int sheet = 0; sheet < kSheets; ++sheet)
        DrawSheet(*one, sheet);

    // (b) Each sheet on a copy, on its own thread, onto a tape; replayed
    // when it met nothing new, else drawn again on the run's generator.
    RecordingPdfCalls library;
    library.answers = answers;
    RecordingPdfCalls questions;  // a worker's answers
    questions.answers = answers;
    auto run = RunGenerator(library);
    std::vector<int> drawnAgain;
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        PdfCallTape tape(questions);
        std::unique_ptr<CPDFGenerator> worker = run->WorkerCopy(tape);
        std::thread([&] { DrawSheet(*worker, sheet); }).join();
        if (worker->MetNew()) {
            EXPECT_FALSE(run->TakeSheetEffects(*worker)) << sheet;
            drawnAgain.push_back(sheet);
            DrawSheet(*run, sheet);
            continue;
        }
        EXPECT_EQ(tape.Replay(library), std::nullopt);
        EXPECT_TRUE(run->TakeSheetEffects(*worker));
    }

    // The first sheet meets the fonts, the second the note's face; the
    // others find everything on their copies, the note's face among it.
    EXPECT_EQ(drawnAgain, (std::vector<int>{0, 1}));
    EXPECT_EQ(Changes(library.calls), Changes(direct.calls));
    EXPECT_EQ(direct.Named("DPLDrawQRCode").size(), size_t{kSheets * kUpsPerSheet});
    EXPECT_EQ(direct.Named("DPLDrawBarcode").size(), size_t{kSheets * kUpsPerSheet});
    ASSERT_FALSE(run->fontKeys.empty());
    ExpectSameEnd(*run, *one);
    EXPECT_EQ(run->fontKeys, (CStringArray{u"Courier", u"Helvetica"}));
    EXPECT_EQ(run->drawnObjects, kSheets * kUpsPerSheet);
    EXPECT_FALSE(run->MetNew()) << "the run's generator is no copy";
}

TEST_F(WorkerCopy, ACopyMeetsNewWhatItsCopyDidNotHoldAndLeavesTheRunAsItWas)
{
    // Drawn on a plain recorder the library's answers come back: only the
    // copy's own caches tell that the note's face was new to it.
    RecordingPdfCalls library;
    auto run = RunGenerator(library);
    DrawSheet(*run, 0);
    const CStringArray fonts = run->fontKeys;
    const std::vector<int32_t> uses = run->fontUseCounts;

    RecordingPdfCalls elsewhere;
    std::unique_ptr<CPDFGenerator> worker = run->WorkerCopy(elsewhere);
    EXPECT_FALSE(worker->MetNew()) << "nothing drawn yet";
    DrawSheet(*worker, 1);
    EXPECT_TRUE(worker->MetNew());
    EXPECT_FALSE(run->TakeSheetEffects(*worker));
    EXPECT_EQ(run->fontKeys, fonts);
    EXPECT_EQ(run->fontUseCounts, uses);
    EXPECT_EQ(worker->fontKeys.size(), fonts.size() + 1);

    // A run's callback is its own: a copy calling it meets new.
    run->composePage = [](OCArray<s_FormArrayElements>&, int) { return 1; };
    std::unique_ptr<CPDFGenerator> composer = run->WorkerCopy(elsewhere);
    EXPECT_EQ(composer->ComposeOrder(List(), -1), 0);
    EXPECT_TRUE(composer->MetNew());
}

TEST_F(WorkerCopy, ANewSymbolImageIsLeftToTheRunsGeneratorBeforeItsFileIsWritten)
{
    // QR Codes through the encoder are images the library numbers.
    const std::filesystem::path symbols = folder_ / "symbols";
    std::filesystem::create_directories(symbols);
    RecordingPdfCalls library;
    auto run = RunGenerator(library);
    run->textRun.altQRCodeEncoder = true;
    run->temporaryFolder = platform::FromOsPath(symbols.string() + "/");
    DrawSheet(*run, 0);
    ASSERT_EQ(run->imageCache.Size(), 1u);

    // The card's symbol is in the copy's cache; another is not.
    RecordingPdfCalls questions;
    PdfCallTape same(questions);
    std::unique_ptr<CPDFGenerator> worker = run->WorkerCopy(same);
    DrawSheet(*worker, 3);
    EXPECT_FALSE(worker->MetNew());
    EXPECT_TRUE(run->TakeSheetEffects(*worker));
    EXPECT_EQ(run->imageCache.At(0).uses, 4u);

    qr_->runs[0].text = u"https://example.org/other";
    PdfCallTape other(questions);
    worker = run->WorkerCopy(other);
    DrawSheet(*worker, 3);
    EXPECT_TRUE(worker->MetNew());
    // Met before its file was written and added: two copies writing one
    // symbol's file at once would spoil it for the run's generator.
    EXPECT_EQ(other.FirstLibraryCall(), std::nullopt);
    EXPECT_EQ(worker->imageCache.Size(), 1u);
}

TEST_F(WorkerCopy, SheetsCopiedFromOneStandAddTheirCountsInTurn)
{
    // Two copies made before either sheet is taken (as workers drawing
    // ahead would be): both sheets' uses reach the run's counts.
    RecordingPdfCalls direct;
    auto one = RunGenerator(direct);
    RecordingPdfCalls library;
    auto run = RunGenerator(library);
    for (CPDFGenerator* g : {one.get(), run.get()})
        DrawSheet(*g, 0);
    RecordingPdfCalls questions;
    PdfCallTape first(questions);
    PdfCallTape second(questions);
    std::unique_ptr<CPDFGenerator> a = run->WorkerCopy(first);
    std::unique_ptr<CPDFGenerator> b = run->WorkerCopy(second);
    DrawSheet(*a, 3);
    DrawSheet(*one, 3);
    DrawSheet(*b, 3);
    DrawSheet(*one, 3);
    ASSERT_FALSE(a->MetNew());
    ASSERT_FALSE(b->MetNew());
    first.Replay(library);
    EXPECT_TRUE(run->TakeSheetEffects(*a));
    second.Replay(library);
    EXPECT_TRUE(run->TakeSheetEffects(*b));
    EXPECT_EQ(Changes(library.calls), Changes(direct.calls));
    EXPECT_EQ(run->fontUseCounts, one->fontUseCounts);
    EXPECT_EQ(run->drawnObjects, one->drawnObjects);
    EXPECT_EQ(run->composition.passCounter, one->composition.passCounter);
}

TEST_F(WorkerCopy, ARefreshedCopyResolvesAFaceAgainOnceTheRunsFontChanged)
{
    // A copy takes the faces it resolved as they are while it composes; a
    // copy brought up to date from a run whose font changed must not.
    RecordingPdfCalls library;
    auto run = RunGenerator(library);
    DrawSheet(*run, 0);
    DrawSheet(*run, 1);
    RecordingPdfCalls questions;
    PdfCallTape tape(questions);
    std::unique_ptr<CPDFGenerator> worker = run->WorkerCopy(tape);
    DrawSheet(*worker, 2);
    EXPECT_FALSE(worker->MetNew());

    run->RefreshWorkerCopy(*worker);
    DrawSheet(*worker, 3);
    EXPECT_FALSE(worker->MetNew()) << "nothing changed";

    run->textRun.fontOutputNames[1] = u"Times-Roman";
    run->RefreshWorkerCopy(*worker);
    DrawSheet(*worker, 3);
    EXPECT_TRUE(worker->MetNew());
}

}  // namespace
