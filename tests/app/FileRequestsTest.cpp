/*
 * Drives the main frame directly to check two things: ribbon boxes take over the document's fields
 * and the given font name, and multiple-up placement is left before a form goes to output. The
 * first test needs only a built frame and a document on the stack. The second starts the whole
 * application, because placement mode lives on a real view of a form window.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/FrameCommandIds.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

namespace {

class FileRequests : public AppFixture {
protected:
    CMainFrame& Frame()
    {
        CMainFrame& frame = BuildFrame();
        frame.OnCreate();
        return frame;
    }
};

TEST_F(FileRequests, FieldListsFollowTheDocumentAndTheFontBoxTakesTheName)
{
    CMainFrame& frame = Frame();
    CDravikDoc doc;
    for (const char* name : {"NAME", "CITY"}) {
        dataTable row;
        SetRowName(row, name);
        doc.DataState.fields.rows.Add(row);
    }
    frame.DataFieldsChanged(doc);
    const RibbonDropDown* fields = frame.m_Ribbon.FindDropDown(ID_FIELD_SELECTION);
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->items.size(), 2u);
    EXPECT_EQ(fields->items[1].text, u"CITY");

    RibbonComboBox* box = frame.m_Ribbon.FindCombo(ID_SELECT_FONT);
    ASSERT_NE(box, nullptr);
    frame.SetRibbonFontName(u"Body Face");
    EXPECT_EQ(box->text, u"Body Face");
    frame.SetRibbonFontName(u"");
    EXPECT_TRUE(box->text.empty());
}

TEST_F(FileRequests, SavingOrPrintingLeavesMultipleUpPlacement)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
    CDravikDoc* document = frame.CreateNewFormDocument();
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CDravikView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    // Taken before placement mode is entered, so the comparisons below show that the form's own
    // width is back after leaving.
    const int32_t width = document->PageWidth;

    view->placementSheet.EnterPlacementMode(*document);
    ASSERT_TRUE(view->multiUpPlacementMode);
    frame.LeaveMultiUpPlacement(*document);
    EXPECT_FALSE(view->multiUpPlacementMode);
    EXPECT_EQ(document->PageWidth, width);
    frame.LeaveMultiUpPlacement(*document);  // already left: nothing changes
    EXPECT_EQ(document->PageWidth, width);

    // Placement is entered again because the calls above already left it; otherwise the checks
    // after PrepareViewForOutput would pass without it doing anything.
    view->placementSheet.EnterPlacementMode(*document);
    frame.PrepareViewForOutput(*view);
    EXPECT_FALSE(view->multiUpPlacementMode);
    EXPECT_EQ(document->PageWidth, width);
}

}  // namespace
