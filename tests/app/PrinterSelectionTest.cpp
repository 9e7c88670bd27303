// A printer chosen by name for the application and a document.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "../platform/printer/FakeSpooler.h"
#include "app/PrinterSelection.h"
#include "platform/text/Utf.h"

namespace {

class PrinterSelection : public AppFixture {
protected:
    PrinterSelection()
    {
        // The workspace owns the spooler. The raw pointer must be taken before the move, which
        // leaves the local unique_ptr null, and it is valid only while the workspace keeps this
        // spooler.
        auto spooler = std::make_unique<testing_printer::FakeSpooler>();
        fake_ = spooler.get();
        workspace_.m_PrintSpooler = std::move(spooler);
    }
    testing_printer::FakeSpooler* fake_ = nullptr;
};

TEST_F(PrinterSelection, AKnownPrinterBecomesTheApplicationsAndTheDocumentsOnce)
{
    // One cached entry makes the clearing visible: a real change of printer must bring the size
    // from 1 back to 0.
    workspace_.m_ScaledFonts.Add({});
    platform::PrinterSelectionBlocks document;
    ASSERT_TRUE(SelectPrinterByName(app_, document, u"Labels"));
    EXPECT_EQ(app_.m_PrinterName, u"Labels");
    EXPECT_EQ(app_.m_PrinterSelections, 1);
    EXPECT_EQ(app_.m_PrinterBlocks, document);
    EXPECT_EQ(document.devMode.size(), platform::kDevModeFixedBytes);
    EXPECT_EQ(document.devMode[0], 1);  // the driver's own bytes
    // The first three elements of devNames are offsets, counted in char16_t units from the start
    // of the block, to the zero-terminated driver, device and port names.
    EXPECT_EQ(std::u16string(document.devNames.data() + document.devNames[0]), u"Labels Driver");
    EXPECT_EQ(std::u16string(document.devNames.data() + document.devNames[1]), u"Labels");
    EXPECT_EQ(std::u16string(document.devNames.data() + document.devNames[2]), u"usb://Labels");
    EXPECT_EQ(workspace_.m_ScaledFonts.GetSize(), 0);

    // The same printer again only gives the document its blocks.
    workspace_.m_ScaledFonts.Add({});
    platform::PrinterSelectionBlocks second;
    ASSERT_TRUE(SelectPrinterByName(app_, second, u"Labels"));
    EXPECT_EQ(second, document);
    EXPECT_EQ(app_.m_PrinterSelections, 1);
    // The entry added before the second call is still there, so an unchanged printer does not cost
    // the scaled fonts.
    EXPECT_EQ(workspace_.m_ScaledFonts.GetSize(), 1);
    EXPECT_TRUE(fake_->jobs.empty());
}

TEST_F(PrinterSelection, AnUnknownPrinterOrOneWithoutDefaultsChangesNothing)
{
    // Labels stays a known queue but has no defaults to give, so the loop covers both ways to
    // fail: an unknown name and a missing devMode.
    fake_->withoutDefaults = {"Labels"};
    for (const char16_t* name : {u"Nowhere", u"Labels"}) {
        // The blocks start non-empty, since a failed call that cleared or overwrote them would go
        // unnoticed with empty ones.
        platform::PrinterSelectionBlocks document{{1}, {2}};
        EXPECT_FALSE(SelectPrinterByName(app_, document, name));
        EXPECT_EQ(document, (platform::PrinterSelectionBlocks{{1}, {2}}));
        EXPECT_TRUE(app_.m_PrinterName.empty());
        EXPECT_EQ(app_.m_PrinterSelections, 0);
    }
}

// The refresh keeps a printer that is still there and otherwise falls back
// on the default queue; without one nothing changes.
TEST_F(PrinterSelection, TheRefreshFallsBackOnTheDefaultQueue)
{
    // No printer has been chosen yet, so the refresh takes the default queue, Office.
    EXPECT_TRUE(UpdatePrinterSelection(app_));
    EXPECT_EQ(app_.m_PrinterName, u"Office");
    platform::PrinterSelectionBlocks document;
    ASSERT_TRUE(SelectPrinterByName(app_, document, u"Labels"));
    EXPECT_TRUE(UpdatePrinterSelection(app_));
    EXPECT_EQ(app_.m_PrinterName, u"Labels");

    // Labels is the current printer and now disappears, which forces the fallback.
    fake_->queues = {"Office"};
    EXPECT_TRUE(UpdatePrinterSelection(app_));
    EXPECT_EQ(app_.m_PrinterName, u"Office");
    EXPECT_EQ(app_.m_PrinterBlocks.devNames.empty(), false);

    // With no queue left the refresh returns false, and the last name stays rather than being
    // emptied.
    fake_->queues.clear();
    EXPECT_FALSE(UpdatePrinterSelection(app_));
    EXPECT_EQ(app_.m_PrinterName, u"Office");
}

}  // namespace
