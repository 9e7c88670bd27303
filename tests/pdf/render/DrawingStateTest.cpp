// A sheet's drawing reads the document and keeps what it raises: the
// document's own state stays as it was, and the run's messages stay with
// the sheet, naming its page and record.
#include <functional>

#include "TextFixture.h"
#include "model/FormObjectKind.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "model/ProgramEnd.h"
#include "model/CImageSuper.h"
#include "pdf/render/DrawingErrors.h"
#include "pdf/render/DrawingMessageKeeper.h"
#include "workspace/Workspace.h"

namespace {

// Forwards every call, looking at the document first.
class WatchedPdfCalls final : public PdfCalls {
public:
    WatchedPdfCalls(PdfCalls& inner, std::function<void()> watch) : inner_(inner), watch_(std::move(watch)) {}

#define TORVANIS_WATCH_CALL(result, name, parameters, arguments)                                                     \
    result name parameters override                                                                                \
    {                                                                                                              \
        watch_();                                                                                                  \
        return inner_.name arguments;                                                                              \
    }
    TORVANIS_PDF_RENDER_CALLS(TORVANIS_WATCH_CALL)
#undef TORVANIS_WATCH_CALL

private:
    PdfCalls& inner_;
    std::function<void()> watch_;
};

// The run's side of a hand-over: takes errors in order, makes additions.
class HandedOver final : public DrawingErrorSink {
public:
    void ReportDrawingError(const DrawingError& error) override { texts.push_back(platform::Utf16ToUtf8(error.text)); }
    int RunErrorCount() const override { return static_cast<int>(texts.size()); }
    std::vector<std::string> texts;
};

class DrawingState : public TextFixture {
protected:
    DrawingState()
    {
        PutFont(1, 20, 40, 30);
        PutFont(2, 30, 40, 30);
        generator_.textRun.fontOutputNames = {CString(), u"Courier", u"Courier"};
    }
    static s_FormArrayElements Element(CFormText& text) { return s_FormArrayElements{&text, KindText}; }
};

TEST_F(DrawingState, DrawingAListLeavesTheDocumentAndItsObjectsAsTheyWere)
{
    doc().CurrentFontSlot = 1;
    SetFontOrientationCode(doc(), 1, 1);  // font 2 turned a quarter from the page
    CFormText inTwo, inCurrent;
    std::vector<int32_t> seen;
    WatchedPdfCalls watched(pdf_, [&] {
        seen.push_back(doc().CurrentFontSlot);
        // Turned text is drawn stacked and turned, yet the object keeps its
        // own settings: the window's turn, which the next sheet reads too.
        EXPECT_EQ(inTwo.alignment, 0);
        EXPECT_EQ(inTwo.direction, 0);
        EXPECT_EQ(inTwo.rotation, 0);
    });
    CPDFGenerator generator(watched, doc());
    generator.formColors = generator_.formColors;
    generator.textRun.fontOutputNames = generator_.textRun.fontOutputNames;
    SetLines(inTwo, {u"two"}, 2);
    SetLines(inCurrent, {u"next"}, 0);
    OCArray<s_FormArrayElements> list;
    list.Add(Element(inTwo));
    list.Add(Element(inCurrent));
    generator.ComposePage(list, -1);

    ASSERT_FALSE(seen.empty());
    for (const int32_t slot : seen)
        EXPECT_EQ(slot, 1);
    EXPECT_EQ(pdf_.Named("DPLDrawRotatedText").size(), 3u + 4u) << "both texts turned, one character at a time";
    EXPECT_FALSE(IsComposingPageOf(doc()));
}

TEST_F(DrawingState, ARunNamingAnEmptySlotIsMeasuredAndDrawnInFontZeroAndTheSlotStaysEmpty)
{
    PutFont(0, 10, 40, 30).pointSize = 1700;
    constexpr int kEmpty = 3;
    doc().FontTable.fontCount = kEmpty;
    MarkFontUsed(doc(), kEmpty);  // as loading a design marks a run's number
    generator_.textRun.fontOutputNames.clear();
    CFormText text;
    SetLines(text, {u"empty"}, kEmpty);
    text.alignment = 1;  // centred: the piece is placed by its measured width
    OCArray<s_FormArrayElements> list;
    list.Add(Element(text));
    generator_.ComposePage(list, -1);

    EXPECT_EQ(doc().FontTable.fontSlots[kEmpty], nullptr);
    EXPECT_EQ(pdf_.Named("DPLSetTextSize"), std::vector<std::string>{"DPLSetTextSize 17"}) << "font 0's size";
    EXPECT_EQ(pdf_.Named("DPLDrawText").size(), 1u);
    // Drawn again, as the next sheet would: placed alike.
    const std::vector<std::string> first = pdf_.Named("DPLDrawText");
    pdf_.Clear();
    generator_.ComposePage(list, -1);
    EXPECT_EQ(doc().FontTable.fontSlots[kEmpty], nullptr);
    EXPECT_EQ(pdf_.Named("DPLDrawText"), first);
}

TEST_F(DrawingState, ASheetsNumberedMessagesStayWithItNamingItsUp)
{
    constexpr uint32_t kBreak = 1u << 2;
    SheetDrawingErrors sheet;
    generator_.drawingErrors = &sheet;
    generator_.drawnUp = {3, 7};
    CFormText columns;
    columns.columnWidthOn = 1;
    columns.columns.emplace().widths.Add(Internal(100000));
    columns.dotLeader.emplace().leader = u".";
    for (const char16_t* letter : {u"a", u"b", u"c"})
        columns.runs.Add(Run(letter, kBreak, letter[0] == u'a' ? 1 : 0));
    columns.runs.Add(Run(u"d", text_data_record::kHardLineEnd));
    OCArray<s_FormArrayElements> list;
    list.Add(Element(columns));
    const int16_t messages = doc().MessageNumber;
    generator_.ComposePage(list, -1);

    EXPECT_TRUE(RunErrors().empty()) << "nothing reaches the workspace";
    EXPECT_EQ(doc().MessageNumber, messages);
    ASSERT_EQ(sheet.Errors().size(), 1u);
    const DrawingError& kept = sheet.Errors()[0];
    EXPECT_EQ(kept.place, (RunErrorPlace{3, 7}));
    EXPECT_EQ(kept.numberedOn, &doc());
    EXPECT_EQ(kept.severity, SeverityError);
    EXPECT_EQ(platform::Utf16ToUtf8(kept.text), "Maximum 3 column dot leadered text exceeded with 4 columns");

    // Without a sink the message goes to the workspace as it arises.
    generator_.drawingErrors = nullptr;
    generator_.ComposePage(list, -1);
    EXPECT_EQ(RunErrors().size(), 1u);
    EXPECT_EQ(sheet.Errors().size(), 1u);
}

TEST_F(DrawingState, TheIntelligentMailLimitCountsWhatTheSheetKept)
{
    // The run had one error where the sheet began; the limit is two.
    SheetDrawingErrors sheet(1);
    generator_.drawingErrors = &sheet;
    generator_.errorLimit = 2;
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(generator_.DrawIntelligentMailBarcode(u"", u"", 0, false, false, false, false, 0, 10, 20, 30, 40));
    EXPECT_EQ(sheet.Errors().size(), 1u);
    EXPECT_EQ(sheet.RunErrorCount(), 2);
}

TEST_F(DrawingState, WhatASheetTellsOnceIsKeptWithItAndHandedOverInOrder)
{
    HandedOver run;
    const CString missing = u"/nowhere/gone-logo.bmp";
    // Draws one sheet that loads the missing image, keeping what it tells.
    const auto draw = [&](DrawingErrorSink* sink) {
        DrawingErrorSink* const& kept = sink;
        const RunErrorPlace place{1, 0};
        DrawingMessageKeeper keeper(kept, place);
        const KeepingRunMessages keeping(&keeper);
        CImageSuper holder(&doc());
        bool couldNotLoad = false;
        EXPECT_FALSE(holder.LoadFromFile(missing, nullptr, couldNotLoad, false, 0, 0));
    };
    // Two sheets drawn ahead of the run: each tells, neither writes the list.
    SheetDrawingErrors first, second;
    draw(&first);
    draw(&second);
    EXPECT_TRUE(frame_.MissingImageNames.empty());
    ASSERT_EQ(first.Errors().size(), 1u);
    EXPECT_EQ(second.Errors().size(), 1u);
    // A sheet sees what it told itself.
    draw(&first);
    EXPECT_EQ(first.Errors().size(), 1u);

    // Handed over in order: the first tells and lists the name; the second
    // would tell it again, so it is drawn again in order instead.
    ASSERT_TRUE(first.ListsStandAsDrawn());
    first.HandTo(run);
    EXPECT_EQ(frame_.MissingImageNames, CStringArray{u"gone-logo.bmp"});
    EXPECT_FALSE(second.ListsStandAsDrawn());
    draw(&run);
    EXPECT_EQ(run.texts, std::vector<std::string>{"Image '/nowhere/gone-logo.bmp' not found"});
    EXPECT_TRUE(RunErrors().empty()) << "nothing went around the hand-over";
}

}  // namespace
