// A picked field placed on a form with data: the box is sized for the
// field's contents in the current record and refers to the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/ShownRuns.h"
#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "data/WalkProgress.h"
#include "model/dataTable.h"
#include "data/ui/PlaceDataFieldBox.h"
#include "dataui/CDataDelimitedIndex.h"
#include "dataui/DataUiFixture.h"
#include "model/FontMetrics.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CImageSuper.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Places fields on a form through PlaceDataFieldBox and checks the object made, its size, its text
// and the selection. The fixture writes a one-record data file, opens it with a progress object
// that shows nothing, and rewinds to the first record, because a box is sized from the current
// record's values. Place passes the field name through the frame and the click point as an
// argument. Depending on the field, the outcome is a data box, an image object or nothing.
class PlaceFieldSilentProgress : public WalkProgress {
public:
    bool Step(int) override { return false; }
    void StepBar() override {}
    void Restart() override {}
    void Finish(bool) override {}
};

class PlaceDataFieldBoxTest : public DataUiFixture {
protected:
    // The order matters: the folder, the progress factory and the font are in place before the
    // file is opened, and the view is attached before the rewind is routed through it.
    PlaceDataFieldBoxTest()
    {
        const auto data = folder_ / "data";
        std::filesystem::create_directories(data);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is opened as data. Its single record gives NAME the value Ann and
        // PARTS the value a;b;c.
        std::ofstream(data / "orders.csv", std::ios::binary) << "NAME,PARTS\nAnn,a;b;c\n";
        frame_.m_DataState.dataFolder = platform::FromOsPath(data.string() + "/");
        frame_.m_RecordWalk.makeProgress = [](const WalkProgressRequest&) {
            return std::make_unique<PlaceFieldSilentProgress>();
        };
        form_.InitDefaults(&frame_, 1);
        GiveDocumentMeasuredFont(form_);
        form_.DataState.dataFileName = u"orders.csv";
        // A constructor cannot use the fatal ASSERT macros, as they return from the function, so a
        // failed open is only recorded here.
        EXPECT_EQ(OpenDataFile(frame_.m_DataState, form_.DataState, true, true).result, 1);
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
        view_.RouteCommand(ID_INSERT_DATAREWIND);
    }
    ~PlaceDataFieldBoxTest() override
    {
        form_.SetFirstView(nullptr);
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }

    // The field travels in the frame's m_CurrentFieldName, which has to be set before the call. A
    // null result means that no data box was made.
    CFormDataBox* Place(const CString& field)
    {
        frame_.m_CurrentFieldName = field;
        CDC dc;
        view_.OnPrepareDC(dc);
        return PlaceDataFieldBox(view_, dc, form_, frame_, {100, 200});
    }
    // The index is used unchecked, so the name has to exist; the reference points into the array
    // and should not be held while rows are added.
    dataTable& Row(const char* name) { return form_.DataState.fields.rows[form_.FindDataFieldIndexA(name)]; }
    // The expected box width: the measured text in the font of the box's first run, plus 5.
    int Width(const CFormDataBox& box, const CString& text)
    {
        return String_width(form_, text, box.runs[0].fontNumber, false, false) + 5;
    }

    CDravikDoc form_;
    CDravikView view_;
};

// A field naming an image places an image object instead of a box; a file
// missing from the Images folder shows the placeholder and is selected.
TEST_F(PlaceDataFieldBoxTest, AFieldNamingAnImagePlacesTheImageSelected)
{
    dataTable row;
    SetRowName(row, "Pic");
    row.isVariable = 1;
    row.flags = kRowConcatenated;
    // The contents name an image file, and that is what turns the placement into an image.
    SetRowText(row.contents, sizeof row.contents, "missing.png");
    form_.DataState.fields.rows.Add(row);
    ui_.AnswerMessageBox(IDYES);
    // Null although something is placed: the image is found in the form's own list.
    EXPECT_EQ(Place(u"Pic"), nullptr);
    // Fatal, since front() on an empty list is undefined.
    ASSERT_EQ(form_.ListOf<CFormImage>().Objects().size(), 1u);
    CFormImage* image = form_.ListOf<CFormImage>().Objects().front();
    EXPECT_EQ(view_.selectedObject, image);
    EXPECT_EQ(view_.selectedKind, KindImage);
    EXPECT_NE(image->imageHolder, nullptr);  // the placeholder picture
    EXPECT_TRUE(form_.ListOf<CFormDataBox>().Objects().empty());
}

TEST_F(PlaceDataFieldBoxTest, ACounterIsSizedForItsMadeUpSampleAtTheClickPoint)
{
    dataTable counter;
    SetRowName(counter, "Invoice");
    counter.isVariable = 1;
    counter.flags = kRowTextForm;
    // Prefix, number and suffix make up the sample: 42 padded to the width of 5 gives 00042, so
    // the whole reads INV-00042/A.
    SetRowText(counter.contents, sizeof counter.contents, "INV-");
    SetRowText(counter.suffix, sizeof counter.suffix, "/A");
    counter.width = 5;
    counter.current = 42;
    form_.DataState.fields.rows.Add(counter);

    CFormDataBox* box = Place(u"Invoice");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->runs.GetSize(), 1);
    // The box stores the reference and not the value; the value appears only in the runs merged
    // for display.
    EXPECT_EQ(box->runs[0].text, u"$$Invoice.");
    EXPECT_EQ(ShownRuns(form_, *box)[0].text, u"INV-00042/A") << "the current record merged";
    EXPECT_EQ(box->placedRect.left, 100);
    EXPECT_EQ(box->placedRect.top, 200);
    EXPECT_EQ(box->placedRect.right - box->placedRect.left, Width(*box, u"INV-00042/A"));
    // The stored coordinate is a thousand times the placed one: 100 becomes 100000.
    EXPECT_EQ(box->x.value, 100000);
    EXPECT_EQ(view_.selectedObject, box);
}

TEST_F(PlaceDataFieldBoxTest, ADelimitedFieldAsksForItsPartAndRefersToIt)
{
    Row("PARTS").flags |= kRowNoDelimitedExtraction;
    SetRowText(Row("PARTS").extractSeparator, sizeof Row("PARTS").extractSeparator, ";");
    std::vector<CString> parts;
    // The parts are copied out while the dialog is open and compared after it has closed.
    ui_.OnDialog(CDataDelimitedIndex::IDD, [&](platform::DialogDriver& d) {
        parts = static_cast<CDataDelimitedIndex&>(d.Dialog()).m_parts;
        d.Type(CDataDelimitedIndex::kIndexEdit, u"2").Click(IDOK);
    });
    CFormDataBox* box = Place(u"PARTS");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(parts, (std::vector<CString>{u"a", u"b", u"c"}));
    // The typed 2 becomes the subscript in the text and in the reference, and is kept in the row
    // and in the frame too.
    EXPECT_EQ(box->runs[0].text, u"$$PARTS[2].");
    EXPECT_EQ(box->fieldReference, u"$$PARTS[2].");
    EXPECT_EQ(Row("PARTS").extractFieldNumber, 2);
    EXPECT_EQ(frame_.m_CurrentFieldSubscript, 2);

    // Cancelling the part makes no box.
    const int boxes = form_.ListOf<CFormDataBox>().GetCount();
    ui_.OnDialog(CDataDelimitedIndex::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(Place(u"PARTS"), nullptr);
    EXPECT_EQ(form_.ListOf<CFormDataBox>().GetCount(), boxes);
}

TEST_F(PlaceDataFieldBoxTest, AFieldIsSizedForItsValueAndUnknownNamesPlaceNothing)
{
    CFormDataBox* box = Place(u"NAME");
    ASSERT_NE(box, nullptr);
    // Sized for Ann, the value in the current record, and not for the name of the field.
    EXPECT_EQ(box->placedRect.right - box->placedRect.left, Width(*box, u"Ann"));
    EXPECT_EQ(Place(u"NOSUCH"), nullptr);
}

}  // namespace
