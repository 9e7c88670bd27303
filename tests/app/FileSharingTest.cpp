// A design file another computer has open: asked about before it is read,
// marked while it is open here, released when it closes.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "AppFixture.h"
#include "app/CFileSharingStatus.h"
#include "model/SharingMarkers.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "model/ResourceSetHeader.h"
#include "model/ResourceSetState.h"

namespace {

using platform::DialogDriver;

// Holds a frame, two design files and a document with the shared option on. The tests meet in the
// marker file beside Card.dtd: they write or read its owner, and the frame's check on opening acts
// on it in between.
class FileSharing : public AppFixture {
protected:
    FileSharing()
    {
        BuildFrame();
        WriteFile("user/Forms/Card.dtd");
        WriteFile("user/Forms/Other.dtd");
        card_ = Wide("user/Forms/Card.dtd");
        doc_ = std::make_unique<CDravikDoc>();
        doc_->ResourceNames.set.settings->options |= 1u << 23;  // SHARED
    }
    // The document goes first, while card_ and the AppFixture part of the object still exist.
    ~FileSharing() override { doc_.reset(); }
    // The computer named in the card's marker, empty without one.
    std::string MarkerOwner() const
    {
        std::ifstream in(platform::ToOsPath(MarkerFileName(card_)));
        std::string line;
        std::getline(in, line);
        // getline drops the line feed but keeps a carriage return, so "OTHERPC\r\n" would
        // otherwise come back with one character too many. A marker that cannot be opened leaves
        // the line empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    void MarkOwnedElsewhere() const
    {
        // Binary mode writes the line ending exactly as given, and the temporary stream closes at
        // the end of the statement, so the marker is complete before the frame reads it.
        std::ofstream(platform::ToOsPath(MarkerFileName(card_)), std::ios::binary) << "OTHERPC\r\n";
    }
    std::string Here() const { return platform::Utf16ToUtf8(frame_->m_Workspace.ThisComputerName); }

    CString card_;
    std::unique_ptr<CDravikDoc> doc_;
};

TEST_F(FileSharing, AFreeFileIsMarkedHereAndReleasedWhenItCloses)
{
    CString path = card_;
    frame_->CheckFileSharingOnOpen(*doc_, path);
    EXPECT_EQ(path, card_);
    EXPECT_EQ(MarkerOwner(), Here());
    EXPECT_EQ(host_.PendingSteps(), 0u);

    // The check on opening got only a path variable, so the document is told its path here, before
    // it closes.
    doc_->SetPathName(card_);
    EXPECT_TRUE(doc_->OnCloseDocument());
    EXPECT_EQ(MarkerOwner(), "") << "this computer's marker goes with the form";
}

TEST_F(FileSharing, WithoutTheSharedOptionNothingIsMarked)
{
    doc_->ResourceNames.set.settings->options &= ~(1u << 23);
    CString path = card_;
    frame_->CheckFileSharingOnOpen(*doc_, path);
    EXPECT_EQ(MarkerOwner(), "");
}

TEST_F(FileSharing, AFileOwnedElsewhereIsOpenedReadOnlyOrSwappedForAnother)
{
    struct Case {
        UINT button;  // a choice, or IDCANCEL: the window closed
        bool readOnly;
        const char* opened;
    };
    for (const Case c : {Case{CFileSharingStatus::kReadOnlyId, true, "user/Forms/Card.dtd"},
                         Case{CFileSharingStatus::kAllowChangesId, false, "user/Forms/Card.dtd"},
                         Case{IDCANCEL, true, "user/Forms/Card.dtd"},
                         Case{CFileSharingStatus::kAnotherFileId, false, "user/Forms/Other.dtd"}}) {
        // Each round starts with the other computer's marker and a cleared read-only flag, so no
        // case passes on what the one before it left.
        MarkOwnedElsewhere();
        frame_->m_Workspace.m_ReadOnlyDesign = false;
        host_.OnDialog(CFileSharingStatus::IDD, [&](DialogDriver& d) {
            EXPECT_EQ(d.Text(CFileSharingStatus::kOwnerId), u"OTHERPC");
            if (c.button == IDCANCEL) {
                d.Close();
                return;
            }
            d.Click(c.button).Click(IDOK);
        });
        // Only this choice goes on to pick a file; the answer then replaces path with Other.dtd.
        if (c.button == CFileSharingStatus::kAnotherFileId)
            host_.AnswerFileDialog({Wide("user/Forms/Other.dtd")}, 1);
        // A fresh copy each time, because the check may change the path it is given.
        CString path = card_;
        frame_->CheckFileSharingOnOpen(*doc_, path);
        EXPECT_EQ(host_.PendingSteps(), 0u) << c.button;
        EXPECT_EQ(path, Wide(c.opened)) << c.button;
        EXPECT_EQ(frame_->m_Workspace.m_ReadOnlyDesign, c.readOnly) << c.button;
        EXPECT_EQ(MarkerOwner(), "OTHERPC") << "the other computer keeps its file";
    }
}

}  // namespace
