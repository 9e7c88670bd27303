// The "0°" turn of an image whose file is a PDF stands greyed; a data-driven
// image's file is its field's value in the current record.

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "data/RecordWalk.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Asks for the state of the zero turn while the selected image's file name comes first from the
// image and then from a data file. SetUp opens a file with one field and two records and selects
// an image; ShowRecord moves to a record and reads it, after which the command looks up the name
// again.
class ImagePdfTurn : public DataFixture {
protected:
    void SetUp() override
    {
        // The first line names the field; the records follow, numbered from 0 in the code and from
        // 1 in the messages below.
        Write("scans.csv", "FILE\nscan.pdf\nphoto.png\n");
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        form_.InitDefaults(&frame_, 1);
        form_.DataState.dataFileName = u"scans.csv";
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, form_.DataState, true, true).result, 1);
        image_ = form_.AddNewImage(0);
        image_->fileName = u"logo.png";
        view_.SetDocument(&form_);
        view_.selectedObject = image_;
        view_.selectedKind = KindImage;
    }
    void TearDown() override { CloseDataFile(frame_.m_DataState, form_.DataState); }
    void ShowRecord(int record)
    {
        // The number must be set before the read, which takes its record from it.
        frame_.m_DataRun.currentRecord = record;
        DocumentRecord(form_, frame_).Walk().ReadCurrentRecord();
    }
    bool ZeroTurnOffered()
    {
        // A new state object each time keeps an earlier answer from carrying over.
        CCmdUI state(ID_ROTATE_0);
        state.DoUpdate(view_, true);
        return state.IsEnabled();
    }

    CDravikDoc form_;
    CDravikView view_;
    CFormImage* image_ = nullptr;
};

TEST_F(ImagePdfTurn, ADataDrivenImageIsAPdfWhenItsRecordNamesOne)
{
    EXPECT_TRUE(ZeroTurnOffered());
    // The capitals show that the extension is matched without regard to case.
    image_->fileName = u"cover.PDF";
    EXPECT_FALSE(ZeroTurnOffered()) << "the file's own name";
    // The image's own name is a PNG again, so a greyed turn below can only come from the record.
    image_->fileName = u"logo.png";
    image_->dataDriven = 1;
    image_->dataFieldIndex = 0;
    ShowRecord(0);
    EXPECT_FALSE(ZeroTurnOffered()) << "record 1 names scan.pdf";
    ShowRecord(1);
    EXPECT_TRUE(ZeroTurnOffered()) << "record 2 names photo.png";
}

}  // namespace
