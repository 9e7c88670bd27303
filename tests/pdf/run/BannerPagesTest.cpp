// Banner pages: which forms are composed in front of the output, with
// which records, and where the slip sheet goes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../render/RecordingPdfCalls.h"
#include "data/_form_record.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/BannerPages.h"
#include "platform/text/Utf.h"

namespace {

// The run as the banner pages see it: the job's forms by name, one record
// loaded at a time, and what was done, in order.
class BannerRunLog final : public BannerRunSteps {
public:
    // Names match exactly, case included, so "Other.dtd" and "<None>" are not forms of this job.
    bool IsJobForm(const CString& name) override { return jobForms.count(platform::Utf16ToUtf8(name)) > 0; }
    bool JobAdvancesDataOnNextPage() override { return true; }
    int BeginFormPage(const _form_record& form, bool) override
    {
        // Logged before the lookup, so a form the job lacks would still show up as a page the run
        // began.
        log.push_back("page " + platform::Utf16ToUtf8(form.name));
        const auto found = jobForms.find(platform::Utf16ToUtf8(form.name));
        // The index handed back here is the one ComposeJobForm logs, which ties each "compose"
        // entry to its "page" entry; -1 stands for a form not in the job.
        return found == jobForms.end() ? -1 : found->second;
    }
    bool JobFormHasRecord(int) override { return true; }
    void ComposeJobForm(int index) override
    {
        // The record is read at the moment of composing, so the log shows which record each form
        // was filled from.
        log.push_back("compose " + std::to_string(index) + " record " + std::to_string(record));
    }
    void RestoreFirstFormOrder() override {}
    int StepRecordWithJobActions(bool advance, int forms) override
    {
        // The entry below is written whether or not the record moves, so a "step" entry alone
        // proves no advance; the next "compose" entry or the final record does.
        if (advance)
            ++record;
        log.push_back("step of " + std::to_string(forms));
        return 1;
    }
    void GoToRecord(int32_t to) override
    {
        record = to;
        log.push_back("record " + std::to_string(to));
    }

    std::map<std::string, int> jobForms = {{"Slip.dtd", 0}, {"Banner1.dtd", 1}, {"Banner2.dtd", 2}, {"Card.dtd", 3}};
    std::vector<std::string> log;
    int32_t record = 0;
};

class BannerPages : public ::testing::Test {
protected:
    BannerPages() : generator_(calls_, doc_)
    {
        // The order counts: FindRunFormByName's test refers to these records by their place in
        // forms_, 0 for Slip.dtd and 2 for Banner2.dtd.
        for (const char* name : {"Slip.dtd", "Banner1.dtd", "Banner2.dtd", "Card.dtd"}) {
            auto form = std::make_shared<_form_record>();
            form->name = platform::Utf8ToUtf16(name);
            CPDFGenerator::CapturedForm entry;
            entry.key.fileName = u"/jobs/forms/" + form->name;
            // A captured entry holds a bare pointer; the shared pointer kept in forms_ is what
            // keeps the record alive while the generator looks it up.
            entry.form = form.get();
            generator_.capturedForms.push_back(entry);
            forms_.push_back(form);
        }
        generator_.banner.settings = &settings_;
        generator_.banner.steps = &run_;
    }
    std::vector<std::string> Compose()
    {
        bool pageAdded = false;
        generator_.ComposeBannerPages(2550, 3300, &pageAdded, false);
        return run_.log;
    }

    // Members are constructed in the order they are declared, and generator_ is built from doc_
    // and calls_, so both must stay above it.
    OrvexDoc_struct doc_;
    RecordingPdfCalls calls_;
    CPDFGenerator generator_;
    std::vector<std::shared_ptr<_form_record>> forms_;
    BannerSettings settings_;
    BannerRunLog run_;
};

// The slip sheet takes no record step, so it and Banner1 are both composed with record 0. The step
// after Banner1 moves to 1, which Banner2 gets, and the step after Banner2 leaves the run at 2.
// The three pages done are the slip sheet and the two banners.
TEST_F(BannerPages, TwoBannerFormsWithDataFollowTheSlipSheetRecordByRecord)
{
    settings_.forms = {u"Banner1.dtd", u"Banner2.dtd"};
    settings_.printBannerData = true;
    settings_.slipSheet = true;
    settings_.slipSheetForm = u"Slip.dtd";
    EXPECT_EQ(Compose(), (std::vector<std::string>{"page Slip.dtd", "compose 0 record 0", "page Banner1.dtd",
                                                   "compose 1 record 0", "step of 2", "page Banner2.dtd",
                                                   "compose 2 record 1", "step of 2"}));
    EXPECT_EQ(run_.record, 2);
    EXPECT_EQ(generator_.banner.pagesDone, 3);
}

// With no banner form to use them up, the five banner records are passed in one jump to record 5.
// The jump comes after the slip sheet, which must still be composed with record 0.
TEST_F(BannerPages, BannerRecordsWithoutBannerFormsAreSkippedAfterTheSlipSheet)
{
    settings_.dataRecords = 5;
    settings_.slipSheet = true;
    settings_.slipSheetForm = u"Slip.dtd";
    EXPECT_EQ(Compose(), (std::vector<std::string>{"page Slip.dtd", "compose 0 record 0", "record 5"}));
}

TEST_F(BannerPages, NoneIsNeverComposedButTakesItsRecordStep)
{
    // Making "None" a form of the job shows that the name itself rules it out: if only membership
    // counted, the log would hold "page None" and "compose 9". Its step still advances the record,
    // so Banner2 is composed with record 1.
    run_.jobForms["None"] = 9;
    settings_.forms = {u"None", u"Banner2.dtd"};
    settings_.printBannerData = true;
    EXPECT_EQ(Compose(), (std::vector<std::string>{"step of 2", "page Banner2.dtd", "compose 2 record 1",
                                                   "step of 2"}));
}

// The result tells whether the candidate banner form was taken as the slip sheet, not whether a
// sheet was made: the job's own Slip.dtd is composed and the answer is still false. A named form
// the job lacks gives no sheet at all, while an empty name or "<None>" lets the candidate serve.
TEST_F(BannerPages, SlipSheetChoice)
{
    const struct {
        const char* title;
        const char16_t* slipForm;
        const char16_t* candidate;
        bool bannerServes;
        bool used;
        std::vector<std::string> log;
    } cases[] = {
        {"the job's slip-sheet form", u"Slip.dtd", u"Banner1.dtd", true, false, {"page Slip.dtd", "compose 0 record 0"}},
        {"a banner form serves", u"", u"Banner1.dtd", true, true, {"page Banner1.dtd", "compose 1 record 0"}},
        {"a banner form may not serve", u"", u"Banner1.dtd", false, false, {}},
        {"slip-sheet form not in the job", u"Other.dtd", u"", true, false, {}},
        {"\"<None>\" names no form", u"<None>", u"Card.dtd", true, true, {"page Card.dtd", "compose 3 record 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // All cases share one run, so the entries of the case before must go first.
        run_.log.clear();
        settings_.slipSheet = true;
        settings_.slipSheetForm = c.slipForm;
        settings_.bannerAsSlipSheet[1] = c.bannerServes;
        bool pageAdded = true;
        EXPECT_EQ(generator_.ComposeBannerSlipSheet(c.candidate, 2550, 3300, &pageAdded, false), c.used);
        EXPECT_EQ(run_.log, c.log);
    }
    // Switched off, the slip sheet is left out even though its form is in the job.
    settings_.slipSheet = false;
    settings_.slipSheetForm = u"Slip.dtd";
    EXPECT_FALSE(generator_.ComposeBannerSlipSheet(CString(), 2550, 3300, nullptr, false));
}

// The added entry, the fifth, matches "card.dtd" as the fourth does, because case is ignored;
// being later, it wins. It points to the Slip.dtd record, so the match is made on the entry's file
// name and not on the record's own name.
TEST_F(BannerPages, RunFormsAreFoundByFileNameFromTheLastEntry)
{
    CPDFGenerator::CapturedForm later;
    later.key.fileName = u"/elsewhere/CARD.DTD";
    later.form = forms_[0].get();
    generator_.capturedForms.push_back(later);
    EXPECT_EQ(generator_.FindRunFormByName(u"card.dtd"), forms_[0].get());
    // The folder asked for plays no part: "/x/" finds the entry under "/jobs/forms/".
    EXPECT_EQ(generator_.FindRunFormByName(u"/x/Banner2.dtd"), forms_[2].get());
    EXPECT_EQ(generator_.FindRunFormByName(u"Missing.dtd"), nullptr);
}

}  // namespace
