// The data pane follows the current record of its form: the values of the
// listed fields in line order, refreshed by the frame as the record moves.

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "dataui/CDelimitedDataWnd.h"
#include "model/CDravikDoc.h"

namespace {

class DataPaneRecord : public DataFixture {
protected:
    void SetUp() override
    {
        Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        doc_.DataState.dataFileName = u"people.csv";
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, doc_.DataState, true, true).result, 1);
    }
    void TearDown() override
    {
        window_.UpdateDataPane(&doc_, 1);
        CloseDataFile(frame_.m_DataState, doc_.DataState);
    }

    CDravikDoc doc_;
};

TEST_F(DataPaneRecord, TheValuesFollowTheRecordWalk)
{
    DocumentRecord(doc_, frame_).Walk().Rewind();
    EXPECT_EQ(DataPaneRecordValues(doc_, frame_), (CStringArray{u"Ann", u"Oslo"}));
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    EXPECT_EQ(DataPaneRecordValues(doc_, frame_), (CStringArray{u"Bob", u"Rome"}));
}

TEST_F(DataPaneRecord, WithoutADesignViewThePaneIsAttachedButStaysHidden)
{
    window_.UpdateDataPane(&doc_, 0);
    EXPECT_EQ(window_.m_DataWnd.m_document, &doc_);
    EXPECT_FALSE(window_.m_DataPane.visible);
    window_.UpdateDataPane(&doc_, 1);
    EXPECT_EQ(window_.m_DataWnd.m_document, nullptr);
}

}  // namespace
