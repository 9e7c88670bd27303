/*
 * Checks the crop mark choice from its number conversions up to the frame command that removes the
 * marks. A choice is applied to a job's marks and the outcome tells whether something changed or
 * one count was missing. Further tests store the marks as defaults in the profile and reset a
 * job's marks after a question.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CropMarkChoice.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "platform/text/FixedField.h"
#include "workspace/FrameSettings.h"

namespace {

TEST(CropMarkChoice, ThicknessCodesAndEdgeOffsets)
{
    // Code 5 has no entry of its own and falls to the last index, 2, so the way back from an index
    // gives 8 and not 5.
    for (const auto& [code, index] : {std::pair{2, 0}, std::pair{4, 1}, std::pair{8, 2}, std::pair{5, 2}})
        EXPECT_EQ(CropMarkThicknessIndex(static_cast<uint16_t>(code)), index) << code;
    for (const auto& [index, code] : {std::pair{0, 2}, std::pair{1, 4}, std::pair{2, 8}})
        EXPECT_EQ(CropMarkThicknessCode(index), code);
    EXPECT_EQ(CropMarkEdgeOffsetShown(30), 5000);
    EXPECT_EQ(CropMarkEdgeOffsetStored(5000), 30);
    EXPECT_EQ(CropMarkEdgeOffsetStored(CropMarkEdgeOffsetShown(12)), 12);
}

TEST(CropMarkChoice, BothCountsSwitchMarksOnAndOneAloneIsRefused)
{
    struct Case {
        bool wasOn;
        uint16_t horizontal, vertical;
        bool on, message, changed;
    };
    for (const Case c : {Case{false, 2, 2, true, false, true}, Case{false, 3, 0, false, true, true},
                         Case{true, 0, 0, false, false, true}, Case{true, 0, 4, false, true, true},
                         Case{true, 2, 2, true, false, false}}) {
        JobCropMarks job;
        job.on = c.wasOn;
        job.horizontal = job.vertical = c.wasOn ? 2 : 0;
        // The choice starts as a copy of the job, its on flag included, so the two counts alone
        // decide. With 0 and 4 on a job that had marks, they go off and the message is due.
        JobCropMarks chosen = job;
        chosen.horizontal = c.horizontal;
        chosen.vertical = c.vertical;
        const CropMarkOutcome outcome = ApplyCropMarkChoice(job, chosen);
        EXPECT_EQ(job.on != 0, c.on) << c.horizontal << "/" << c.vertical;
        EXPECT_EQ(outcome.oneCountMissing, c.message) << c.horizontal << "/" << c.vertical;
        EXPECT_EQ(outcome.changed, c.changed) << c.horizontal << "/" << c.vertical;
    }
    // The thickness alone is a change.
    JobCropMarks job;
    job.on = true;
    JobCropMarks chosen = job;
    chosen.thickness = CropMarkThicknessCode(1);
    EXPECT_TRUE(ApplyCropMarkChoice(job, chosen).changed);
    EXPECT_EQ(job.thickness, 4);
}

class CropMarkDefaults : public AppFixture {};

TEST_F(CropMarkDefaults, SetAsDefaultWritesEverySettingAtOnce)
{
    JobCropMarks marks;
    marks.horizontal = 3;
    marks.vertical = 4;
    marks.thickness = 8;
    marks.length = 150;
    // The stored number is not proportional to the one shown: 5000 is held as 30, but this 10000
    // is read back as 25.
    marks.edgeOffset = CropMarkEdgeOffsetStored(10000);
    // Longer than the frame's field, which keeps the first 15 characters.
    marks.colour = u"registration black";
    CropMarkSettings frame;
    StoreCropMarkDefaults(marks, {}, frame, app_.Profile());
    EXPECT_EQ(GetInt(u"CropMarkHor"), 3);
    EXPECT_EQ(GetInt(u"CropMarkVer"), 4);
    EXPECT_EQ(GetInt(u"CropMarkLineThick"), 8);
    EXPECT_EQ(GetInt(u"CropMarkLength"), 150);
    EXPECT_EQ(GetInt(u"CropMarkEdgeOffset"), 25);
    EXPECT_EQ(GetInt(u"CropMarkPhysical"), 1);
    EXPECT_EQ(platform::FieldText(frame.colour), u"registration bl");
}

TEST_F(CropMarkDefaults, RemoveCropMarksAsksFirstAndNoChangesNothing)
{
    CMainFrame& frame = BuildFrame();
    CDravikDoc& doc = *frame.m_Workspace.m_DefaultDoc;
    CVplJob job;
    job.options.cropMarks.on = true;
    doc.Job = &job;
    // The answers are used in order: No for the first call, Yes for the second.
    host_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    frame.OnRemoveCropMarks();
    EXPECT_TRUE(job.options.cropMarks.on);
    frame.OnRemoveCropMarks();
    EXPECT_FALSE(job.options.cropMarks.on);
    EXPECT_EQ(host_.MessageBoxes().at(0).request.text, u"Reset parameters to defaults?");
    // The document only borrowed the job, a local of this test, so the pointer is cleared before
    // the job goes out of scope.
    doc.Job = nullptr;
}

}  // namespace
