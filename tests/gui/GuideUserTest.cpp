// The guide's reader takes each step as a user would: a message box a step
// brings up is read and waited out before anything else is done.

#include <vector>

#include "GuideUser.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"

namespace {

guitest::GuideStep GuideUserTestStep(const QString& action, std::map<QString, QString> values)
{
    guitest::GuideStep step;
    step.action = action;
    step.values = std::move(values);
    step.values["do"] = action;
    step.words = action;
    return step;
}

class GuideUserTest : public guitest::GuideScenarioTest {};

// The barcode tool's tip stands until it closes by itself (no answerer): the
// click that places the code and the typing that follows wait for it, so
// the typing goes into the code's editor and ending it opens the 2-D page.
TEST_F(GuideUserTest, WaitsForAMessageBoxBeforeTheNextStep)
{
    ASSERT_TRUE(StartWithExampleJob());
    const int texts = Document()->ListOf<CFormText>().GetCount();
    const std::vector<guitest::GuideStep> steps = {
        GuideUserTestStep("ribbon", {{"on", "Format Text > Insert Barcode > QRCode"}}),
        GuideUserTestStep("place", {{"at", "60,420"}}),
        GuideUserTestStep("keys", {{"value", "B-17"}}),
        GuideUserTestStep("key", {{"value", "Escape"}}),
        GuideUserTestStep("click", {{"on", "OK"}}),
    };
    const QString failure = FollowSteps(steps);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_EQ(Document()->ListOf<CFormText>().GetCount(), texts + 1);
    QString typed;
    for (const text_data_record& run : Document()->ListOf<CFormText>().GetTail()->runs)
        typed += QString::fromStdU16String(run.text);
    EXPECT_EQ(typed.toStdString(), "B-17");
}

}  // namespace
