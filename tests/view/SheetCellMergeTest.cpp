// Record data in the page: a cell of the imposed sheet shows its data boxes
// merged with the current record, whatever they held before (the page itself
// draws them as they are), and texts that name fields are variable objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ShownRuns.h"
#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "view/ViewDrawLists.h"

namespace {

class SheetCellMerge : public DataFixture {
protected:
    void SetUp() override
    {
        Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        doc_.DataState.dataFileName = u"people.csv";
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, doc_.DataState, true, true).result, 1);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"Dear $$NAME.");
        box->runs.Add(run);
        box_ = doc_.ListOf<CFormDataBox>().AddTail(std::move(box));
        view_.SetDocument(&doc_);
        DocumentRecord(doc_, frame_).Walk().GoTo(1);
    }
    void TearDown() override { CloseDataFile(frame_.m_DataState, doc_.DataState); }

    std::string Shown() const
    {
        const OCArray<text_data_record>& shown = ShownRuns(doc_, *box_);
        return shown.GetSize() ? platform::Utf16ToUtf8(shown[0].text) : "";
    }

    void DrawPage(bool sheetCell)
    {
        CDC dc(std::make_shared<platform::RecordingSurface>());
        view_.rendering.drawingSheetPage = sheetCell;
        view_.rendering.DrawPage(dc, doc_);
        view_.rendering.drawingSheetPage = false;
    }

    CDravikDoc doc_;
    CDravikView view_;
    CFormDataBox* box_ = nullptr;
};

TEST_F(SheetCellMerge, ASheetCellMergesTheCurrentRecordIntoItsBoxesBeforeDrawingThem)
{
    ASSERT_EQ(Shown(), "Dear Bob");
    ShownRuns(doc_, *box_)[0].text = u"stale";
    DrawPage(false);
    EXPECT_EQ(Shown(), "stale");
    DrawPage(true);
    EXPECT_EQ(Shown(), "Dear Bob");
}

// A box whose design changed while a record is shown, and a copy of it
// (pasted or undone), show that record again once drawn, merged from the
// design as it now stands.
TEST_F(SheetCellMerge, AnEditedOrCopiedBoxShowsTheRecordOnShowWhenDrawn)
{
    ASSERT_EQ(Shown(), "Dear Bob");
    box_->runs[0].text = u"Hi $$NAME.";
    doc_.WindowMerged().Forget(*box_);
    EXPECT_EQ(Shown(), "Hi $$NAME.") << "stale until drawn";
    CFormDataBox* copy = doc_.ListOf<CFormDataBox>().AddTail(std::make_unique<CFormDataBox>(*box_));
    DrawPage(false);
    EXPECT_EQ(Shown(), "Hi Bob");
    ASSERT_EQ(ShownRuns(doc_, *copy).GetSize(), 1);
    EXPECT_EQ(ShownRuns(doc_, *copy)[0].text, u"Hi Bob");
    EXPECT_EQ(box_->runs[0].text, u"Hi $$NAME.") << "the design stays as typed";
}

// A text that names a field changes with the record: it is drawn with the
// variable objects, a plain text with the static ones.
TEST_F(SheetCellMerge, ATextNamingAFieldGoesToTheVariableList)
{
    auto addText = [this](const char16_t* content) {
        auto text = std::make_unique<CFormText>();
        text_data_record run;
        InitTextDataRecord(run, content);
        text->runs.Add(run);
        return doc_.ListOf<CFormText>().AddTail(std::move(text));
    };
    CFormText* named = addText(u"Hello $$NAME.");
    CFormText* plain = addText(u"Hello");
    DrawListSet lists;
    SortObjectsIntoLists(doc_, DrawListOptions{}, lists);
    const auto holds = [](const ViewDrawList& list, const CObject* object) {
        for (const auto& element : list.Elements())
            if (element.object == object)
                return true;
        return false;
    };
    EXPECT_TRUE(holds(lists.variableList, named));
    EXPECT_TRUE(holds(lists.staticList, plain));
    EXPECT_FALSE(holds(lists.staticList, named));
}

}  // namespace
