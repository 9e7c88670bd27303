/*
 * Checks what saving and loading ask of the document's view, and in which order. A recorder takes
 * the place of the frame's window requests: it notes the calls as short strings and passes the two
 * dialog questions on to the real object. The tests run a save or a load, then compare the
 * recorded strings with the expected sequence. The onEnd hook lets a test look at the disk in the
 * middle of a save, which proves that the edit ends before the file is written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "app/CModifiedPages.h"
#include "model/dataTable.h"
#include "files/DesignFileIo.h"
#include "files/ProjectSave.h"
#include "files/SaveForms.h"
#include "files/ui/CSaveProjectFiles.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/DocumentCopies.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "model/NameDictionary.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

// Records what file commands and loads ask of the document's view, in order;
// `onEnd` looks at the files at the moment the edit is ended.
class ViewRequestRecorder : public WindowRequests {
public:
    // The questions still go to the frame.
    std::optional<ModifiedPagesAnswer> AskModifiedPages(const CStringArray& names, bool noClose) override
    {
        return frame->AskModifiedPages(names, noClose);
    }
    bool AskSaveProjectFiles(CDravikDoc& doc, const ProjectPageOffer& offer, CString& name,
                             CStringArray& pages) override
    {
        return frame->AskSaveProjectFiles(doc, offer, name, pages);
    }
    void EndInPlaceEditing(CDravikDoc& doc) override
    {
        // A call for a document other than the expected one gets its own text, so a request sent
        // to the wrong document fails the comparison of the sequence.
        calls.push_back(&doc == expected ? "end" : "end(other)");
        if (onEnd)
            onEnd();
    }
    void LeaveMultiUpPlacement(CDravikDoc& doc) override
    {
        calls.push_back(&doc == expected ? "leave" : "leave(other)");
    }
    void EndDocumentDataDisplay(CDravikDoc& doc) override
    {
        calls.push_back(&doc == expected ? "hide" : "hide(other)");
    }
    void SetRibbonFontSize(int32_t hundredths) override { ribbon.push_back("size " + std::to_string(hundredths)); }
    void SetRibbonFontName(std::u16string_view name) override
    {
        ribbon.push_back("name " + std::string(name.begin(), name.end()));
    }
    void DataFieldsChanged(CDravikDoc& doc) override
    {
        // The row count is taken during the call, so the text shows how far the load had got at
        // that moment.
        calls.push_back("fields " + std::to_string(doc.DataState.fields.rows.GetSize()));
    }

    WindowRequests* frame = nullptr;
    CDravikDoc* expected = nullptr;
    std::function<void()> onEnd;
    std::vector<std::string> calls;
    std::vector<std::string> ribbon;  // the ribbon's font, apart
};

class FileViewRequests : public ProjectFixture {
protected:
    FileViewRequests()
    {
        // The real object is kept so that the destructor can put it back. The recorder is a member
        // of this fixture and dies before the base class's frame, which would otherwise be left
        // pointing at it.
        kept_ = &frame_.Windows();
        recorder_.expected = &doc();
        recorder_.frame = kept_;
        frame_.SetWindows(&recorder_);
    }
    ~FileViewRequests() override { frame_.SetWindows(kept_); }

    ViewRequestRecorder recorder_;

private:
    WindowRequests* kept_ = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(FileViewRequests, SavingAFormLeavesPlacementAndStoresTheEditedTextBeforeWriting)
{
    frame_.m_ProjectOpen = false;
    doc().DocumentPath = Wide("Forms/card.dtd");
    PreparePage(doc(), 2);
    doc().SetModifiedFlag();
    // Starts as true so that the check below also fails when the hook never runs.
    bool writtenAtEnd = true;
    recorder_.onEnd = [&] { writtenAtEnd = Exists("Forms/card.dtd"); };
    EXPECT_TRUE(SaveForm(doc()));
    EXPECT_EQ(recorder_.calls, (Calls{"leave", "end"}));
    EXPECT_FALSE(writtenAtEnd);
    EXPECT_EQ(LinesIn("card.dtd"), 2);
}

TEST_F(FileViewRequests, SavingProjectPagesEndsTheEditOnlyWhenPagesAreWritten)
{
    doc().DocumentPath = Wide("Forms/W front.dtd");
    OpenPage(u"W front.dtd", 1, false);
    SaveProjectPages(doc());
    EXPECT_EQ(recorder_.calls, (Calls{"leave"}));  // nothing modified, nothing written

    recorder_.calls.clear();
    OpenPage(u"W back.dtd", 2, true);
    // Starts at 0, so the expected -1 can only come from the hook, which runs before the page is
    // written.
    int linesAtEnd = 0;
    recorder_.onEnd = [&] { linesAtEnd = LinesIn("W back.dtd"); };
    SaveProjectPages(doc());
    EXPECT_EQ(recorder_.calls, (Calls{"leave", "end"}));
    EXPECT_EQ(linesAtEnd, -1);
    EXPECT_EQ(LinesIn("W back.dtd"), 2);
}

TEST_F(FileViewRequests, EachFieldReadFromADesignFileReachesTheRibbonsFieldLists)
{
    frame_.m_ProjectOpen = false;
    doc().DocumentPath = Wide("Forms/fields.dtd");
    for (const char* name : {"NAME", "CITY"}) {
        dataTable& row = doc().DataSettings.definition.fields[doc().DataSettings.definition.fields.Add(dataTable{})];
        SetRowName(row, name);
        row.isVariable = 1;
    }
    doc().SetModifiedFlag();
    ASSERT_TRUE(SaveForm(doc()));
    recorder_.calls.clear();
    // The file is read into a second document, so the calls recorded come from the load and not
    // from the rows added above.
    CDravikDoc reread;
    PreparePage(reread, 0);
    ASSERT_EQ(LoadDesignFile(reread, Wide("Forms/fields.dtd")), DesignLoadResult::Loaded);
    // Each call comes after its row is in the document.
    EXPECT_EQ(recorder_.calls, (Calls{"fields 1", "fields 2"}));
}

// A font of the document in slot `number`, portrait, at `size` hundredths.
void PutNamedFont(CDravikDoc& doc, int number, const std::u16string& name, uint16_t size)
{
    auto owned = std::make_unique<font_record>();
    // The reference stays valid after the move below, because moving the unique_ptr hands over the
    // pointer and leaves the record where it is.
    font_record& r = *owned;
    r.flags = kFontPortrait;
    r.pointSize = size;
    r.variants[VariantPortrait].nameRecord = AddDictionaryName(doc, name, kDictFont, 1, true, false, true, false, 0, &r);
    doc.Fonts.instantiated.push_front(std::move(owned));
    doc.FontTable.fontSlots[static_cast<size_t>(number)] = &r;
    // The count follows the highest slot number used, not the number of fonts: slots 1, 2, 4 and 5
    // give 5.
    doc.FontTable.fontCount = static_cast<uint16_t>(std::max<int>(doc.FontTable.fontCount, number));
}

TEST_F(FileViewRequests, TheFirstFontATextCanUseDecidesTheRibbonsFontAfterALoad)
{
    doc().FontTable = doc_font_table{};
    // The fonts in slots 1 and 2 must be passed over, and slot 5 shows that the search stops at
    // the first usable font. Slot 4 therefore wins with 1400, which is 14 points.
    PutNamedFont(doc(), 1, u"MICROTEXT6", 600);
    PutNamedFont(doc(), 2, u"OMRP", 700);
    PutNamedFont(doc(), 4, u"Body Face", 1400);
    PutNamedFont(doc(), 5, u"Other Face", 900);
    frame_.m_CurrentFontName = u"Old Face";
    doc().PrepareAfterLoad(&frame_, true);
    EXPECT_EQ(recorder_.ribbon, (Calls{"size 1400", "name Body Face"}));  // slot 3 is empty
    EXPECT_EQ(frame_.m_CurrentFontSize, 1400);

    // The frame's own font keeps the name box; frozen lists keep the ribbon.
    recorder_.ribbon.clear();
    frame_.m_CurrentFontName = u"Body Face";
    doc().PrepareAfterLoad(&frame_, true);
    EXPECT_EQ(recorder_.ribbon, (Calls{"size 1400"}));
    recorder_.ribbon.clear();
    frame_.m_FreezeLists = true;
    doc().PrepareAfterLoad(&frame_, true);
    frame_.m_FreezeLists = false;
    EXPECT_TRUE(recorder_.ribbon.empty());
}

}  // namespace
