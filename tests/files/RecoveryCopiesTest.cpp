/*
 * Checks that unsaved documents are written to separate recovery files without touching the
 * originals or the documents in memory. The tests build forms whose content differs from their
 * saved file, hand them to the frame's list of open documents and run SaveRecoveryCopies over that
 * list. The returned entries tell which copies were written, and loading a copy again shows
 * whether it holds the unsaved state. Documents are owned by the tests and lent to the frame as
 * plain pointers.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/DesignFileIo.h"
#include "files/RecoveryCopies.h"
#include "model/CFormBox.h"
#include "model/TextRecordDefaults.h"
#include "platform/ui/Messages.h"

namespace {

class RecoveryCopies : public FilesFixture {
protected:
    // A box with an extent, which a load keeps.
    static void AddBox(CDravikDoc& form)
    {
        CFormBox* box = form.AddNewBox(0);
        box->width = box->height = value_unit::Resolved(50 * 1000, UnitInch);
    }

    // A form with one box saved at `relative`, then changed again.
    std::unique_ptr<CDravikDoc> ModifiedForm(const std::string& relative)
    {
        // The save lies between the two added boxes, so the file holds one box and the form in
        // memory two. That difference lets a test tell the saved state from the unsaved one. The
        // folder has to exist before the save.
        auto form = std::make_unique<CDravikDoc>();
        form->InitDefaults(&frame_, 1);
        AddBox(*form);
        form->DocumentPath = Wide(relative);
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        EXPECT_TRUE(SaveDesignFile(*form, form->DocumentPath));
        AddBox(*form);
        // Set by hand, so the form counts as modified whatever the save and the added box did to
        // the flag.
        form->SetModifiedFlag(true);
        return form;
    }
};

TEST_F(RecoveryCopies, CopyNamesLieBesideTheDocumentAndNeverReplaceAFile)
{
    // With the plain name and number 2 both in use, the next free name for "taken.dtd" is
    // "taken.recovered-3.dtd". A document without an extension still gets ".dtd", and one without
    // a path goes to the fallback folder as "Untitled".
    WriteFile("Forms/taken.recovered.dtd", "x");
    WriteFile("Forms/taken.recovered-2.dtd", "x");
    const CString fallback = Wide("fallback");
    struct Row {
        CString document;
        CString expected;
    } const rows[] = {
        {Wide("Forms/card.dtd"), Wide("Forms/card.recovered.dtd")},
        {Wide("Forms/taken.dtd"), Wide("Forms/taken.recovered-3.dtd")},
        {Wide("Forms/no extension"), Wide("Forms/no extension.recovered.dtd")},
        {u"", Wide("fallback/Untitled.recovered.dtd")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RecoveryCopyPath(row.document, fallback), row.expected) << platform::Utf16ToUtf8(row.document);
}

TEST_F(RecoveryCopies, OnlyModifiedDocumentsAreCopiedAndTheOriginalsStayAsTheyWere)
{
    auto changed = ModifiedForm("Forms/changed.dtd");
    auto saved = ModifiedForm("Forms/saved.dtd");
    // This form also differs from its file by one box, but its flag is cleared. It gets no copy,
    // so the flag decides and not a comparison of content.
    saved->SetModifiedFlag(false);
    frame_.AddOpenDocument(changed.get());
    frame_.AddOpenDocument(saved.get());
    const std::string original = ReadFile("Forms/changed.dtd");

    const std::vector<RecoveryCopy> copies = SaveRecoveryCopies(frame_);

    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].written);
    EXPECT_EQ(copies[0].document, Wide("Forms/changed.dtd"));
    EXPECT_EQ(copies[0].copy, Wide("Forms/changed.recovered.dtd"));
    EXPECT_EQ(ReadFile("Forms/changed.dtd"), original);
    EXPECT_FALSE(Exists("Forms/saved.recovered.dtd"));
    // The document stays modified and keeps its own path, so a later ordinary save still goes to
    // the original file and not to the copy.
    EXPECT_TRUE(changed->IsModified());
    EXPECT_EQ(changed->DocumentPath, Wide("Forms/changed.dtd"));

    CDravikDoc reread;
    reread.InitDefaults(&frame_, 1);
    ASSERT_EQ(LoadDesignFile(reread, copies[0].copy), DesignLoadResult::Loaded);
    // One box from the saved file and one added afterwards make two; a copy of the file on disk
    // would give one.
    EXPECT_EQ(reread.ListOf<CFormBox>().GetCount(), 2) << "the copy holds the unsaved change";
    // The frame outlives these local forms, so its pointers to them are taken out before the forms
    // are destroyed.
    frame_.RemoveOpenDocument(changed.get());
    frame_.RemoveOpenDocument(saved.get());
}

TEST_F(RecoveryCopies, AFailedWriteIsReportedAndTheNextDocumentStillCopied)
{
    auto lost = ModifiedForm("Forms/lost.dtd");
    // A folder of its own keeps this form's place intact when Forms is removed below, so just the
    // first copy can fail.
    auto kept = ModifiedForm("Kept/kept.dtd");
    std::filesystem::remove_all(Path("Forms"));  // the folder went away under the program
    frame_.AddOpenDocument(lost.get());
    frame_.AddOpenDocument(kept.get());
    host_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);

    const std::vector<RecoveryCopy> copies = SaveRecoveryCopies(frame_);

    // A failed copy still gets an entry, marked as not written, and entries follow the order in
    // which the documents were added.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_FALSE(copies[0].written);
    EXPECT_TRUE(copies[1].written);
    EXPECT_TRUE(Exists("Kept/kept.recovered.dtd"));
    frame_.RemoveOpenDocument(lost.get());
    frame_.RemoveOpenDocument(kept.get());
}

}  // namespace

namespace {

// A recovery copy written while a conditional box's branch is edited in
// place holds the box's design, and the edit goes on with the branch.
TEST_F(RecoveryCopies, ABoxWhoseBranchIsEditedInPlaceIsCopiedWithItsDesign)
{
    // Builds a list with a single text run, enough to tell the design and the branch apart by
    // their text.
    const auto runsOf = [](const char16_t* text) {
        OCArray<text_data_record> runs;
        text_data_record run;
        InitTextDataRecord(run, text);
        runs.Add(run);
        return runs;
    };
    auto form = ModifiedForm("Forms/edited.dtd");
    CFormDataBox* box = form->AddNewDataBox(0);
    box->runs = runsOf(u"$$NAME.");
    // The design runs must be stored before the box's runs are replaced on the next line. During
    // the edit the box shows the branch and BranchEdit is where the design is kept.
    form->BranchEdit = CDravikDoc::InPlaceBranchEdit{box, box->runs};
    box->runs = runsOf(u"the branch being typed");
    frame_.AddOpenDocument(form.get());

    const std::vector<RecoveryCopy> copies = SaveRecoveryCopies(frame_);

    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(copies[0].written);
    // Both halves of the edit are as before: the box still shows the branch and the stored design
    // is unchanged. The design had to reach the file without ending the edit.
    EXPECT_EQ(box->runs[0].text, u"the branch being typed");
    EXPECT_EQ(form->BranchEdit->designRuns[0].text, u"$$NAME.");
    CDravikDoc reread;
    reread.InitDefaults(&frame_, 1);
    ASSERT_EQ(LoadDesignFile(reread, copies[0].copy), DesignLoadResult::Loaded);
    ASSERT_EQ(reread.ListOf<CFormDataBox>().GetCount(), 1);
    EXPECT_EQ(reread.ListOf<CFormDataBox>().GetHead()->runs[0].text, u"$$NAME.");
}

}  // namespace
