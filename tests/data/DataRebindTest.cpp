/*
 * Checks RebindDataAfterLoad, which takes the data definition stored in a loaded document, opens
 * the file, ties text boxes and images to the field rows and loads the first record. Each test
 * changes the definition or adds boxes and images before the call, then looks at the document, the
 * frame's data state and the messages shown. Some call it repeatedly on the same document, since
 * problems must be reported once and not pile up.
 */
#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "data/DataFixture.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CView.h"
#include "model/TextRecordDefaults.h"

namespace {

// A form as the design reader leaves it: its definition and rows in the
// document, nothing opened yet.
class DataRebindTest : public DataFixture {
protected:
    void SetUp() override
    {
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
        // Just the settings name the file here; opening it is left to the rebind under test.
        doc_.DataSettings.dataFileName = PathOf("people.csv");
    }
    CString PathOf(const std::string& name) const { return platform::FromOsPath((folder_ / name).string()); }
    void TearDown() override { doc_.CloseDataFile(); }

    // The document's list owns the box. The returned pointer is for looking at it after the rebind
    // and is good while the box stays in the list.
    CFormDataBox* AddBox(const std::u16string& text)
    {
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, text);
        box->runs.Add(run);
        return doc_.ListOf<CFormDataBox>().AddTail(std::move(box));
    }
    // Hides the fixture's check for a message number, so tests of this class look at host_.shown
    // and ShownCount instead. A box without runs gives an empty text.
    std::string Shown(const CFormDataBox& box) const
    {
        const OCArray<text_data_record>& shown = ShownRuns(doc_, box);
        return shown.GetSize() ? platform::Utf16ToUtf8(shown[0].text) : "";
    }

    // Hides the fixture's doc_, which is a bare data state. The fixture's destructor closes that
    // other one, hence the TearDown above.
    CDravikDoc doc_;
};

TEST_F(DataRebindTest, OpensTheDataOfTheDefinitionBindsBoxesAndLoadsTheFirstRecord)
{
    CView view;
    doc_.SetFirstView(&view);
    CFormDataBox* box = AddBox(u"Dear $$NAME.");
    // Cleared first so that the 1 found below must come from the rebind.
    box->mergeAsText = 0;
    EXPECT_EQ(doc_.RebindDataAfterLoad(frame_), 1);
    EXPECT_EQ(doc_.DataState.recordCount, 2);
    EXPECT_EQ(platform::Utf16ToUtf8(box->fieldReference), "Dear $$NAME.");
    EXPECT_EQ(box->mergeAsText, 1);
    EXPECT_EQ(box->runs.GetSize(), 1);
    // The period ends the field name and is swallowed with it. The reference text is kept in
    // fieldReference, so a later record can be merged from it again.
    EXPECT_EQ(Shown(*box), "Dear Ann");
    EXPECT_TRUE(frame_.m_DataState.firstRecordLoaded);
    EXPECT_FALSE(frame_.m_DataState.loadingRecord);
    EXPECT_TRUE(doc_.MissingResources.GetSize() == 0);
    // The view is a local and goes before doc_ does, so the document must let go of it here.
    doc_.SetFirstView(nullptr);
}

TEST_F(DataRebindTest, LineDataBoxesMergeAsTextOnlyForFieldsVariablesAndSubscripts)
{
    Write("lines.txt", "AAAA\nBBBB\n");
    doc_.DataSettings.dataFileName = PathOf("lines.txt");
    doc_.DataSettings.definition.isLineData = 1;
    CFormDataBox* area = AddBox(u"$$EntireRecord.");
    CFormDataBox* sub = AddBox(u"$$EntireRecord[1].");
    CFormDataBox* unknown = AddBox(u"$$Nothing.");
    doc_.RebindDataAfterLoad(frame_);
    // The whole record on its own is not merged as text, but one subscripted line of it is. A name
    // that matches no row leaves the box unmerged.
    EXPECT_EQ(area->mergeAsText, 0);
    EXPECT_EQ(sub->mergeAsText, 1);
    EXPECT_EQ(unknown->mergeAsText, 0);
}

TEST_F(DataRebindTest, AMissingFileIsListedOnlyWhileRebindingAndBlocksTheFirstRecord)
{
    doc_.DataSettings.dataFileName = PathOf("gone.csv");
    EXPECT_EQ(doc_.RebindDataAfterLoad(frame_), 0);
    // Without the 0x10000 option the failure shows in the result alone and nothing is listed.
    EXPECT_TRUE(doc_.MissingResources.GetSize() == 0);

    doc_.DocumentOptions |= 0x10000;
    EXPECT_EQ(doc_.RebindDataAfterLoad(frame_), 0);
    EXPECT_TRUE(doc_.DocumentOptions & 0x10000);
    ASSERT_EQ(doc_.MissingResources.GetSize(), 1);
    EXPECT_EQ(doc_.MissingResources[0].kind, 64);
    // Reset so that the check below speaks for this call and not for an earlier one.
    frame_.m_DataState.firstRecordLoaded = false;
    doc_.RebindDataAfterLoad(frame_);
    EXPECT_EQ(doc_.MissingResources.GetSize(), 1);  // listed once
    EXPECT_FALSE(frame_.m_DataState.firstRecordLoaded);

    // The name the user chose in place of the missing file counts as found.
    frame_.m_DataState.missingDataFileReplacement = platform::FieldText(doc_.MissingResources[0].name);
    // No gone.csv is ever written, so the 1 comes from the replacement name and not from a file
    // that has turned up.
    EXPECT_EQ(doc_.RebindDataAfterLoad(frame_), 1);
}

TEST_F(DataRebindTest, ImagesBoundToRowsWithoutRecordValuesAreReportedOnce)
{
    // The first rebind makes the field rows; before it there is no index to look up for the
    // images.
    doc_.RebindDataAfterLoad(frame_);
    const int system = doc_.FindDataFieldIndexA("DATAFILE");
    // A failed lookup is negative and would turn into a large valid-looking index in the cast
    // below.
    ASSERT_GE(system, 0);
    // Two images share the same wrong row, yet the message must name DATAFILE a single time.
    for (int i = 0; i < 2; ++i) {
        auto image = std::make_unique<CFormImage>();
        image->dataDriven = 1;
        image->dataFieldIndex = static_cast<uint16_t>(system);
        doc_.ListOf<CFormImage>().AddTail(std::move(image));
    }
    auto good = std::make_unique<CFormImage>();
    good->dataDriven = 1;
    good->dataFieldIndex = static_cast<uint16_t>(doc_.FindDataFieldIndexA("CITY"));
    CFormImage* city = doc_.ListOf<CFormImage>().AddTail(std::move(good));
    const size_t before = ShownCount();
    doc_.RebindDataAfterLoad(frame_);
    ASSERT_EQ(ShownCount(), before + 1);
    EXPECT_EQ(platform::Utf16ToUtf8(host_.shown.back().text),
              "Data-Driven Images reference incorrect fields: DATAFILE");
    // The image bound to a real field gets that field's name from its index.
    EXPECT_EQ(platform::Utf16ToUtf8(city->imageName), "CITY");
}

TEST_F(DataRebindTest, TheJobsCarriedDefinitionIsTakenFirst)
{
    Write("other.csv", "ID;NAME\n1;Cy\n");
    frame_.m_DataState.allFormsUpdate = true;
    // The document's own definition is not given this delimiter, so the semicolon must come from
    // the frame. Split at commas, the title would be one field "ID;NAME" and the lookup of ID
    // below would fail.
    frame_.m_DataState.carriedDefinition.delimiter = ';';
    doc_.DataSettings.dataFileName = PathOf("other.csv");
    EXPECT_EQ(doc_.RebindDataAfterLoad(frame_), 1);
    EXPECT_EQ(doc_.DataState.fieldDelimiter, ';');
    EXPECT_GE(doc_.FindDataFieldIndexA("ID"), 0);
}

}  // namespace
