// A file copied raw to a printer queue through the frame's spooler.

#include <gtest/gtest.h>

#include <string>

#include "FilesFixture.h"
#include "../platform/printer/FakeSpooler.h"
#include "model/RawPrinting.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/Messages.h"

namespace {

// Gives the frame a fake spooler in place of a real one, so the tests can read back the jobs that
// a copy started.
class RawPrinting : public FilesFixture {
protected:
    RawPrinting()
    {
        auto spooler = std::make_unique<testing_printer::FakeSpooler>();
        // The pointer is taken before the move, as the frame owns the spooler afterwards and the
        // local pointer is null.
        fake_ = spooler.get();
        frame_.m_PrintSpooler = std::move(spooler);
    }
    testing_printer::FakeSpooler* fake_ = nullptr;
};

TEST_F(RawPrinting, SendsTheFileAsOneJobInBlocksOrStartsNoJob)
{
    struct Case {
        const char* name;
        size_t size;
        const char16_t* printer;
        bool printed;
        std::vector<size_t> blocks;
    };
    // 16385 is one byte more than a full block of 16384, so the file goes out as 16384 + 1. An
    // empty file still makes a finished job with no blocks, while an unknown printer yields false
    // and no job.
    const Case cases[] = {
        {"empty.prn", 0, u"Office", true, {}},
        {"big.prn", 16385, u"Labels", true, {16384, 1}},
        {"big.prn", 16385, u"No Such Printer", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fake, so jobs of the case before must not be counted again.
        fake_->jobs.clear();
        WriteFile(c.name, std::string(c.size, 'x'));
        EXPECT_EQ(CopyFileToPrinter(c.printer, &doc(), Wide(c.name)), c.printed);
        if (!c.printed) {
            EXPECT_TRUE(fake_->jobs.empty());
            continue;
        }
        ASSERT_EQ(fake_->jobs.size(), 1u);
        EXPECT_EQ(fake_->jobs[0].title, "Send Vexmor Software Document To Printer");
        EXPECT_EQ(fake_->jobs[0].blocks, c.blocks);
        EXPECT_TRUE(fake_->jobs[0].finished);
    }
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(RawPrinting, AFileThatCannotBeReadIsReportedAndNotCountedAsPrinted)
{
    // Even when the user chooses to continue, the result stays false, because nothing was printed.
    host_.AnswerMessageBox(IDYES);
    EXPECT_FALSE(CopyFileToPrinter(u"Office", &doc(), Wide("absent.prn")));
    EXPECT_TRUE(fake_->jobs.empty());
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "File '" + Path("absent.prn") + "' not found; continue?");
}

}  // namespace
