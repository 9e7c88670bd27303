// The image boxes of a selected barcode: the matrix symbols show their
// module size, the other 2-D and postal symbols their kind alone, and a
// plain text leaves the boxes as the text status set them.

#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/BarcodeStatusPanes.h"
#include "view/CDravikView.h"

namespace {

// Shows unsaved texts and data boxes through the view's status updates and reads back what the
// ribbon's edit boxes hold. The boxes live in the main frame, so the frame has to be registered
// and given its boxes before anything is shown. Tests pass the object directly and need no
// selection.
class BarcodeStatusPanes : public ::testing::Test {
protected:
    BarcodeStatusPanes()
    {
        SetMainFrame(&frame_);
        // The ribbon starts here with just the four boxes the tests read, each with an empty text.
        for (const UINT id : {33327u, 33345u, 33495u, 33507u})
            frame_.m_Ribbon.editBoxes.push_back({id, {}});
        // The document is created on the heap so that it comes after SetMainFrame; a plain member
        // would already exist before the constructor body.
        doc_ = std::make_unique<CDravikDoc>();
        view_.SetDocument(doc_.get());
    }
    ~BarcodeStatusPanes() override
    {
        // The view outlives the document as a member, so it is detached first. The main frame
        // stays registered until the document is gone.
        view_.SetDocument(nullptr);
        doc_.reset();
        SetMainFrame(nullptr);
    }
    CString Box(UINT id) { return frame_.GetRibbonEditText(id); }

    CMainFrame frame_;
    std::unique_ptr<CDravikDoc> doc_;
    CDravikView view_;
};

TEST_F(BarcodeStatusPanes, SymbolsShowTheirTextKindAndModuleSize)
{
    struct Case {
        uint8_t CFormText::*flag;
        const char16_t* kind;
        const char16_t* scale;
    } const cases[] = {
        {&CFormText::qrCode, u"QR Code", u"4"},  // module size field 4: 40 x 300 / 3000
        {&CFormText::aztec, u"Aztec", u"4"},
        {&CFormText::dataMatrix, u"DataMatrix", u"4"},
        {&CFormText::pdf417, u"PDF-417", u""},
        {&CFormText::maxiCode, u"Maxicode", u""},
        {&CFormText::usps4State, u"Intelligent Mail", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        CFormText text;
        text.*c.flag = 1;
        // All three scales are set for every case, so the empty size expected for the other
        // symbols is not due to a missing value.
        text.qrScale = text.aztecScale = text.dataMatrixScale = 4;
        text.runs.Add(text_data_record{});
        text.runs[0].text = u"ABC";
        text.runs.Add(text_data_record{});
        text.runs[1].text = u"123";
        view_.statusUpdates.ShowObjectGeometry(*doc_, KindText, &text);
        EXPECT_EQ(Box(33507), c.kind);
        EXPECT_EQ(Box(33345), c.scale);
        // The texts of the two runs are joined without a separator: "ABC" and "123" give "ABC123".
        EXPECT_EQ(Box(33327), u"ABC123");
        EXPECT_EQ(Box(33495), u"0, 0\u00B0");
    }
}

TEST_F(BarcodeStatusPanes, ADataBoxShowsItsFieldReferencesAndAPlainTextNothing)
{
    CFormDataBox box;
    box.qrCode = 1;
    box.qrScale = 8;
    box.fieldReference = u"$$ZIP.";
    view_.statusUpdates.ShowObjectGeometry(*doc_, KindDataBox, &box);
    EXPECT_EQ(Box(33327), u"$$ZIP.");
    EXPECT_EQ(Box(33345), u"8");

    // The boxes still hold the data box's reference and size at this point, so the empty values
    // expected below show that neither lingers.
    CFormText text;
    view_.statusUpdates.ShowObjectGeometry(*doc_, KindText, &text);
    EXPECT_EQ(Box(33507), u"Static Text");
    EXPECT_EQ(Box(33327), u"");
    EXPECT_EQ(Box(33345), u"");
}

}  // namespace
