// A selected data box made static text: Yes keeps the merged contents, No
// the field names.

#include <gtest/gtest.h>

#include "dataui/DataUiFixture.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// The view and the document are linked both ways, and the document has a measured font, because
// the command is routed through the view and builds a real text object in the form.
class ConvertDataBoxCommandTest : public DataUiFixture {
protected:
    ConvertDataBoxCommandTest()
    {
        form_.InitDefaults(&frame_, 1);
        GiveDocumentMeasuredFont(form_);
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
    }
    // Members go in reverse order, so view_ is destroyed before form_. The link is cleared first
    // so that the form never holds the address of a view that is gone.
    ~ConvertDataBoxCommandTest() override { form_.SetFirstView(nullptr); }

    // The text the box became after the answer.
    CString Convert(int answer)
    {
        CFormDataBox* box = form_.AddNewDataBox(0);
        // The box gets two different texts: its own runs hold the field name and the window's
        // merged runs hold Oslo. The text that comes out therefore tells which of the two the
        // command used.
        text_data_record shown;
        shown.text = u"Oslo";
        shown.flags = text_data_record::kSetsFont;
        shown.fontNumber = 1;
        text_data_record name;
        name.text = u"$$CITY.";
        name.flags = text_data_record::kSetsFont;
        name.fontNumber = 1;
        box->runs.Add(name);
        OCArray<text_data_record> merged;
        merged.Add(shown);
        form_.WindowMerged().Show(*box, merged);
        view_.selectedObject = box;
        view_.selectedKind = KindDataBox;
        // The question is asked inside the command, so its answer is queued beforehand.
        ui_.AnswerMessageBox(answer);
        EXPECT_TRUE(view_.RouteCommand(ID_CONVERT_DATABOX_TO_STATIC));
        EXPECT_TRUE(form_.ListOf<CFormDataBox>().Objects().empty());
        const std::vector<CFormText*> texts = form_.ListOf<CFormText>().Objects();
        EXPECT_EQ(view_.selectedKind, KindText) << "the new text is selected";
        // The form keeps the texts of earlier calls, so the new one is looked for at the end of
        // the list.
        EXPECT_EQ(view_.selectedObject, texts.empty() ? nullptr : texts.back());
        return texts.empty() || texts.back()->runs.IsEmpty() ? CString() : texts.back()->runs[0].text;
    }

    CDravikDoc form_;
    CDravikView view_;
};

TEST_F(ConvertDataBoxCommandTest, YesKeepsTheContentsAndNoTheFieldNames)
{
    EXPECT_EQ(Convert(IDYES), u"Oslo");
    EXPECT_EQ(Convert(IDNO), u"$$CITY.");
    EXPECT_EQ(BoxTexts().back(), "Use contents of field names when converting to static?");
}

}  // namespace
