// Restarting the output document: a new library document with nothing of
// the old one's groups, pictures and records; idle data files closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../render/RecordingPdfCalls.h"
#include "RunFixture.h"
#include "model/CDravikDoc.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputRestart.h"
#include "platform/archive/CFile.h"
#include "platform/archive/OCArray.h"
#include "platform/text/Utf.h"

namespace {

// Composing the forms is replaced by a counter that reports success, so a test sees whether a
// restart got that far without drawing any form.
class OutputRestart : public RunFixture {
protected:
    OutputRestart() : generator_(calls_, *doc_)
    {
        generator_.composeJobForms = [this](RunProgress*) {
            ++compositions_;
            return true;
        };
    }
    // Declared before the generator, which is given it in the constructor: fields are built in
    // this order and destroyed in the reverse one.
    RecordingPdfCalls calls_;
    CPDFGenerator generator_;
    int compositions_ = 0;
};

TEST_F(OutputRestart, NewDocumentReplacesTheOldAndTheFormsAreComposedAgain)
{
    // Different numbers for the old document, 3, and the new one, 8, show in the recorded calls
    // which of them is removed and which selected.
    calls_.answers["DPLSelectedDocument"] = 3;
    calls_.answers["DPLNewDocument"] = 8;
    // The generator is filled with leftovers of the old document, so that each check below fails
    // if the restart keeps one. The null entry stands for a form without a tinted record.
    generator_.LayerGroup = 4;
    generator_.LayerContentStream = 2;
    generator_.lastSymbols[2].valid = true;
    generator_.lastSymbols[2].imageId = 11;
    generator_.composition.outlineTitle = u"Record 1";
    generator_.TintedFormDocuments = {workspace_.AllocateOrvexDoc(), nullptr};
    generator_.FormDocuments = {workspace_.AllocateOrvexDoc(), workspace_.AllocateOrvexDoc()};

    ASSERT_TRUE(generator_.RestartOutputDocument(nullptr, {}, 1050, 600));
    EXPECT_EQ(compositions_, 1);
    // The order matters: the old number is read before a new document is made, and the new one
    // exists before the old one is removed.
    const std::vector<std::string> head(calls_.calls.begin(), calls_.calls.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"DPLSelectedDocument", "DPLNewDocument", "DPLRemoveDocument 3",
                                              "DPLSelectDocument 8"}));
    // Both sizes are scaled by 72 / 300, so 1050 becomes 252 and 600 becomes 144.
    EXPECT_EQ(calls_.Named("DPLSetPageDimensions"), std::vector<std::string>{"DPLSetPageDimensions 252 144"});
    EXPECT_TRUE(generator_.FormDocuments.empty());
    EXPECT_TRUE(generator_.TintedFormDocuments.empty());
    EXPECT_FALSE(generator_.lastSymbols[2].valid);
    EXPECT_TRUE(generator_.composition.outlineTitle.empty());

    // The next layer makes a group of its own in the new document.
    OrvexDoc_struct tinted;
    // A layer group of 4 was set before the restart. Had it survived, the layer could be drawn
    // into a group the new document does not have, so exactly one new group must be asked for.
    generator_.TintedFormDocuments = {&tinted};
    generator_.CurrentFormIndex = 0;
    generator_.composePage = [](OCArray<s_FormArrayElements>&, int) { return 1; };
    calls_.Clear();
    generator_.DrawLayerRecord(true, 1);
    EXPECT_EQ(calls_.Named("DPLNewOptionalContentGroup").size(), 1u);
}

TEST_F(OutputRestart, UnselectedNewDocumentEndsTheRestart)
{
    // An answer of 0 means that the library did not select the new document. The restart then
    // returns false before any form is composed.
    calls_.answers["DPLSelectDocument"] = 0;
    EXPECT_FALSE(generator_.RestartOutputDocument(nullptr, {}, 1050, 600));
    EXPECT_EQ(compositions_, 0);
}

// Every output document of a job is titled by the job's first form, the one
// a run of the job's file starts from, whichever form the window showed.
TEST_F(OutputRestart, TheTitleNamesTheJobsFirstFormWhicheverFormTheRunStartedFrom)
{
    CDravikDoc shown;
    shown.DocumentPath = u"/forms/Job0001.dtd";
    generator_.workingDocument = &shown;
    EXPECT_EQ(generator_.TitleDocumentPath(), u"/forms/Job0001.dtd") << "a run of one form";
    // The first row has an empty path and is passed over, so the second gives the title, although
    // the working document is the form in the third.
    generator_.runJobForms = {{nullptr, u""}, {nullptr, u"/forms/BusinessCard.dtd"}, {nullptr, u"/forms/Job0001.dtd"}};
    EXPECT_EQ(generator_.TitleDocumentPath(), u"/forms/BusinessCard.dtd") << "a blank page names no form";
}

// A pool index of 0 or more shows that a record was returned. Null entries are allowed in both
// lists, and the lists are emptied so that no released record can be reached through them.
TEST_F(OutputRestart, ReleasedFormRecordsGoBackToThePool)
{
    OrvexDoc_struct* first = workspace_.AllocateOrvexDoc();
    OrvexDoc_struct* second = workspace_.AllocateOrvexDoc();
    generator_.StaticFormDocuments = {first, nullptr};
    generator_.BackgroundFormDocuments = {nullptr, second};
    generator_.ReleaseFormRecords();
    EXPECT_GE(workspace_.FindPooledOrvexDoc(first), 0);
    EXPECT_GE(workspace_.FindPooledOrvexDoc(second), 0);
    EXPECT_TRUE(generator_.StaticFormDocuments.empty());
    EXPECT_TRUE(generator_.BackgroundFormDocuments.empty());
}

TEST(IdleDataHolders, NeededAndInUseHoldersStayOpenTheRestAreClosed)
{
    // The inner block closes the stream, so the text is on disk before the holders open the file.
    const auto scratch = std::filesystem::temp_directory_path() / "torvanis-holders.txt";
    { std::ofstream(scratch) << "a,b\n"; }
    RunDataHolders frame;
    for (int i = 0; i < 4; ++i) {
        auto file = std::make_shared<CFile>();
        ASSERT_TRUE(file->Open(platform::Utf8ToUtf16(scratch.string()), CFile::modeRead));
        frame.holders.push_back(file);
    }
    // These copies keep the file objects alive after the frame drops them, so that IsOpen can
    // still be asked.
    const auto idleFirst = frame.holders[0];
    const auto needed = frame.holders[1];
    const auto inUse = frame.holders[2];
    const auto idleLast = frame.holders[3];
    frame.inUse = {inUse};
    frame.current = idleFirst;
    std::shared_ptr<CFile> documentHolder = idleLast;

    // One holder is kept by the list passed in and another by the frame's inUse list; their order
    // is unchanged. The idle ones are closed, and the frame's current holder and the document's
    // holder, which point at them, are reset to null.
    ReleaseIdleDataHolders(frame, &documentHolder, {needed});
    EXPECT_EQ(frame.holders, (std::vector<std::shared_ptr<CFile>>{needed, inUse}));
    EXPECT_TRUE(needed->IsOpen());
    EXPECT_TRUE(inUse->IsOpen());
    EXPECT_FALSE(idleFirst->IsOpen());
    EXPECT_FALSE(idleLast->IsOpen());
    EXPECT_EQ(frame.current, nullptr);
    EXPECT_EQ(documentHolder, nullptr);
    std::filesystem::remove(scratch);
}

}  // namespace
