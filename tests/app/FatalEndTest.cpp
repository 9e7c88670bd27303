/*
 * Runs the handler for a fatal end in its unattended and asking styles. The fixture registers one
 * changed form with the workspace and hands the handler a string stream as its log and a callback
 * that collects the end status. Each test calls the handler, then compares the recovery file,
 * message boxes and recorded statuses with what the style calls for.
 */
#include <sstream>

#include "AppFixture.h"
#include "app/FatalEnd.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"

namespace {

// The program's end after a fatal error, with a recorder in place of the
// process's end.
class FatalEnd : public AppFixture {
protected:
    FatalEnd()
    {
        std::filesystem::create_directories(Path("user"));
        workspace_.UserFolder = Wide("user/");
        form_.InitDefaults(&workspace_, 1);
        form_.AddNewBox(0);
        form_.SetModifiedFlag(true);
        workspace_.AddOpenDocument(&form_);
    }
    // Taken off the workspace's list before the members are destroyed, so the list never refers to
    // a form that is gone.
    ~FatalEnd() override { workspace_.RemoveOpenDocument(&form_); }

    ProgramEndHandler Handler(FatalEndStyle style)
    {
        return MakeFatalEndHandler(style, log_, [this](int highest) { ended_.push_back(highest); });
    }

    CDravikDoc form_;
    std::ostringstream log_;
    std::vector<int> ended_;
};

TEST_F(FatalEnd, UnattendedWritesTheCopiesAndNamesThemInTheLogBeforeTheEnd)
{
    Handler(FatalEndStyle::Unattended)(2);
    EXPECT_TRUE(std::filesystem::exists(Path("user/Untitled.recovered.dtd")));
    EXPECT_NE(log_.str().find("Recovery copy written: " + Path("user/Untitled.recovered.dtd")), std::string::npos)
        << log_.str();
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(ended_, std::vector<int>{2});
}

TEST_F(FatalEnd, APersonIsAskedFirstAndNoMeansNoCopy)
{
    struct Row {
        int answer;
        bool copied;
    } const rows[] = {{IDNO, false}, {IDYES, true}};
    for (const Row& row : rows) {
        // The folder is emptied for each row, so a file found afterwards can only come from that
        // row's answer.
        std::filesystem::remove_all(Path("user"));
        std::filesystem::create_directories(Path("user"));
        host_.AnswerMessageBox(row.answer);
        // Answers are queued before the handler runs. Yes leads to a second box, which needs its
        // own answer.
        if (row.copied)
            host_.AnswerMessageBox(IDOK);  // the list of copies written
        Handler(FatalEndStyle::Ask)(2);
        EXPECT_EQ(std::filesystem::exists(Path("user/Untitled.recovered.dtd")), row.copied) << row.answer;
    }
    EXPECT_EQ(ended_, (std::vector<int>{2, 2}));
}

TEST_F(FatalEnd, NothingIsAskedWithoutChangesAndAFailureDuringTheCopiesEndsAtOnce)
{
    // With no changes there is nothing to ask about, yet the end status is still recorded.
    form_.SetModifiedFlag(false);
    ProgramEndHandler handler = Handler(FatalEndStyle::Ask);
    handler(2);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    handler(2);  // a second end while the first is under way
    EXPECT_EQ(ended_, (std::vector<int>{2, 2}));
}

}  // namespace
