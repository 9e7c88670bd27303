// The 5th colour of the colour dialog is offered unless the current
// document's first view is editing a text in place.

#include <gtest/gtest.h>

#include "colours/ui/CFOColorDialog.h"
#include "model/ModelFixture.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"

namespace {

class ColourDialogInPlace : public ModelFixture {
protected:
    ColourDialogInPlace()
    {
        frame_.m_DefaultDoc = std::make_unique<CDravikDoc>();
        view_.SetDocument(frame_.m_DefaultDoc.get());
        frame_.m_DefaultDoc->SetFirstView(&view_);
    }
    // The document holds a pointer to view_, which is destroyed before the base class's frame_.
    // Dropping the document here ends it while the view still exists.
    ~ColourDialogInPlace() override { frame_.m_DefaultDoc.reset(); }

    bool FifthColourShown()
    {
        bool shown = false;
        // The script runs inside DoModal(), so it is registered first and hands its finding out
        // through the captured flag. The edit and its label must both be visible to count as
        // shown.
        ui_.OnDialog(CFOColorDialog::IDD, [&](platform::DialogDriver& d) {
            shown = d.IsVisible(CFOColorDialog::kFifthEdit) && d.IsVisible(CFOColorDialog::kFifthLabel);
            d.Click(IDCANCEL);
        });
        PredefinedColourLists lists;
        CFOColorDialog dialog;
        dialog.m_ColourLists = &lists;
        dialog.DoModal();
        return shown;
    }

    platform::HeadlessUiHost ui_;
    // Built from ui_, so it has to stay declared after it.
    platform::UiSession session_{ui_};
    CDravikView view_;
};

TEST_F(ColourDialogInPlace, FifthColourIsHiddenWhileTheFirstViewEditsInPlace)
{
    // The first run proves the field is normally there; without it, a field that was hidden in all
    // cases would pass.
    EXPECT_TRUE(FifthColourShown());
    view_.editingInPlace = true;
    EXPECT_FALSE(FifthColourShown());
    view_.editingInPlace = false;
}

}  // namespace
