// A sheet composed on a worker: its calls kept for the writer, its pages
// and text widths answered as the library would answer them in the sheet's
// turn, and what only the library can answer noted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibraryPage.h"
#include "RecordingPdfCalls.h"
#include "pdf/render/SheetWorkerCalls.h"

namespace {

// Two texts, the second placed after the first by its width, inside a
// state put aside and taken back, on a page of the sheet's own.
std::vector<double> DrawSheet(PdfCalls& calls, int32_t font)
{
    std::vector<double> widths;
    calls.DPLNewPage();
    calls.DPLSaveState();
    calls.DPLSelectFont(font);
    calls.DPLSetTextSize(11);
    widths.push_back(calls.DPLGetTextWidth(u"Card Holder "));
    calls.DPLDrawText(20, 40, u"Card Holder ");
    calls.DPLSetTextSize(7);
    widths.push_back(calls.DPLGetTextWidth(u"17"));
    calls.DPLDrawText(20 + widths.front(), 40, u"17");
    calls.DPLLoadState();
    calls.DPLDrawText(20, 60, u"after");
    return widths;
}

TEST(SheetWorkerCalls, ASheetKeptAndReplayedIsTheSheetDrawnOnTheLibrary)
{
    LibraryPage alone;
    ASSERT_TRUE(alone.Ready());
    const int32_t aloneFont = alone.Calls().DPLAddStandardFont(4);
    alone.Calls().DPLSelectFont(aloneFont);
    alone.Calls().DPLSetTextSize(9);
    const std::vector<double> expected = DrawSheet(alone.Calls(), aloneFont);
    const auto alonePdf = alone.Save("alone.pdf");

    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    SharedLibraryCalls shared(page.Calls());
    const int32_t font = shared.Writer().DPLAddStandardFont(4);
    shared.Writer().DPLSelectFont(font);
    shared.Writer().DPLSetTextSize(9);
    SheetWorkerCalls sheet(shared, page.Calls().DPLPageCount(), page.Calls().DPLSelectedPage(),
                           shared.WriterTextState());
    EXPECT_EQ(DrawSheet(sheet, font), expected);
    EXPECT_FALSE(sheet.Unanswerable());
    EXPECT_EQ(sheet.PageCount(), 2);
    EXPECT_EQ(sheet.SelectedPage(), 2);
    EXPECT_EQ(sheet.Text().size, 9.0) << "the state taken back";
    EXPECT_FALSE(shared.ReplayOnWriter(*sheet.TakeTape()));
    EXPECT_EQ(page.Calls().DPLPageCount(), 2);

    const auto pdf = page.Save("sheet.pdf");
    EXPECT_EQ(page.ContentLines(pdf), alone.ContentLines(alonePdf));
}

TEST(SheetWorkerCalls, WhatOnlyTheLibraryAnswersWhereTheWriterStandsIsNoted)
{
    const std::u16string longText(3000, u'x');
    const struct {
        const char* what;
        std::function<void(PdfCalls&)> call;
        bool noted;
    } cases[] = {
        {"a drawn text", [](PdfCalls& c) { c.DPLDrawText(1, 1, u"x"); }, false},
        {"pages", [](PdfCalls& c) { c.DPLNewPage(); c.DPLSelectPage(1); c.DPLPageCount(); }, false},
        {"a short QR Code", [](PdfCalls& c) { c.DPLDrawQRCode(1, 1, 20, u"card", 0, 0); }, false},
        {"a page box", [](PdfCalls& c) { c.DPLGetPageBox(1, 0); }, true},
        {"a barcode the library may refuse", [](PdfCalls& c) { c.DPLDrawBarcode(u"12", 1, 1, 1, 9, 9); }, true},
        {"a QR Code encoded at once", [&](PdfCalls& c) { c.DPLDrawQRCode(1, 1, 20, longText.c_str(), 0, 0); }, true},
        {"a new font", [](PdfCalls& c) { c.DPLAddStandardFont(4); }, true},
        {"a kerning pair", [](PdfCalls& c) { c.DPLSetKerning(u"AV", -50); }, true},
        {"a state put aside before the sheet", [](PdfCalls& c) { c.DPLLoadState(); }, true},
        {"a width before the sheet chose a font", [](PdfCalls& c) { c.DPLGetTextWidth(u"x"); }, true},
    };
    for (const auto& c : cases) {
        RecordingPdfCalls library;
        SharedLibraryCalls shared(library);
        SheetWorkerCalls sheet(shared, 1, 1, {std::nullopt, 12.0, 100.0, 0});
        c.call(sheet);
        EXPECT_EQ(sheet.Unanswerable(), c.noted) << c.what;
        EXPECT_TRUE(library.Named("DPLDraw").empty()) << c.what << ": kept, not drawn";
    }
}

// A tape the writer made is begun again for another drawer's sheet: it keeps
// that sheet's calls alone, answered by that drawer, and nothing of the
// sheet it held before, even once that sheet's drawer is gone.
TEST(SheetWorkerCalls, ASheetBegunOnATapeTheWriterMadeKeepsOnlyItsOwnCalls)
{
    RecordingPdfCalls library;
    SharedLibraryCalls shared(library);
    const SharedLibraryCalls::TextState text{std::nullopt, 12.0, 100.0, 0};
    std::unique_ptr<PdfCallTape> made;
    {
        SheetWorkerCalls first(shared, 1, 1, text);
        first.DPLDrawText(1, 1, u"first");
        first.DPLAddStandardFont(4);  // only the library answers it
        made = first.TakeTape();
    }
    ASSERT_TRUE(made->FirstLibraryCall());
    EXPECT_FALSE(shared.ReplayOnWriter(*made));
    library.Clear();

    SheetWorkerCalls second(shared, 1, 1, text);
    second.Begin(3, 2, text, std::move(made));
    second.DPLDrawText(2, 2, u"second");
    EXPECT_EQ(second.DPLNewPage(), 4);
    EXPECT_FALSE(second.Unanswerable());
    const std::unique_ptr<PdfCallTape> tape = second.TakeTape();
    EXPECT_FALSE(tape->FirstLibraryCall());
    EXPECT_EQ(tape->size(), 2u);
    EXPECT_FALSE(shared.ReplayOnWriter(*tape));
    EXPECT_EQ(library.Named("DPLDrawText").size(), 1u);
    EXPECT_TRUE(library.Named("DPLAddStandardFont").empty());
}

}  // namespace
