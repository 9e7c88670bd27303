/*
 * Drives the frame's text-format commands and its field-name box by calling handlers directly or
 * routing a command, then reads the result from the workspace, the frame or the selected box. Each
 * command has an update handler that reports the enabled and checked state through a CCmdUI, and
 * the tests compare that with the stored value. Selection is set by hand on the view, as a kind
 * and an object together.
 */
#include <gtest/gtest.h>

#include "DesignViewFrame.h"
#include "app/FrameCommandIds.h"
#include "model/CFormDataBox.h"
#include "platform/ui/CCmdUI.h"

namespace {

using FrameTextFormat = DesignViewFrame;

// The frame's own handlers (taken when no view handles the command) keep the
// format new texts take, and change it only in its format-default mode.
TEST_F(FrameTextFormat, StylesAndAlignmentChangeOnlyInTheFormatDefaultMode)
{
    Workspace& current = frame_->m_Workspace;
    // Asks the matching update handler for the control's state. The control must be enabled
    // whatever the mode is; only the check mark varies.
    const auto checked = [&](UINT id, bool style) {
        CCmdUI state(id);
        style ? frame_->OnUpdateFrameTextStyle(state) : frame_->OnUpdateFrameAlignment(state);
        EXPECT_TRUE(state.IsEnabled()) << id;
        return state.GetCheck() == 1;
    };
    struct Style {
        UINT id;
        // Points at the workspace flag itself, so the loop can reset it and read it back after
        // each command.
        bool* state;
    };
    for (const Style& c : {Style{ID_BOLD, &current.m_CurrentBold}, Style{ID_ITALIC, &current.m_CurrentItalic},
                           Style{ID_UNDERLINE, &current.m_CurrentUnderline}}) {
        *c.state = false;
        // The same command is sent twice: with the mode off the flag must stay false, with it on
        // the flag must turn true.
        frame_->m_FormatDefaultMode = false;
        frame_->OnFrameTextStyle(c.id);
        EXPECT_FALSE(*c.state) << c.id;
        frame_->m_FormatDefaultMode = true;
        frame_->OnFrameTextStyle(c.id);
        EXPECT_TRUE(*c.state) << c.id;
        EXPECT_TRUE(checked(c.id, true));
    }

    frame_->m_FormatDefaultMode = false;
    frame_->OnFrameAlignment(ID_ALIGN_RIGHT);
    // 0 is left alignment, so the refused command also leaves the left button checked.
    EXPECT_EQ(frame_->m_DefaultAlignment, 0);
    EXPECT_TRUE(checked(ID_ALIGN_LEFT, false));
    frame_->m_FormatDefaultMode = true;
    // Centre, right and justify are stored as 1, 2 and 3. Left must lose its check mark each time,
    // since only one alignment can be in force.
    for (const auto& [id, code] : {std::pair{ID_ALIGN_CENTER, 1}, {ID_ALIGN_RIGHT, 2}, {ID_ALIGN_JUSTIFY, 3}}) {
        frame_->OnFrameAlignment(id);
        EXPECT_EQ(frame_->m_DefaultAlignment, code);
        EXPECT_TRUE(checked(id, false));
        EXPECT_FALSE(checked(ID_ALIGN_LEFT, false));
    }
}

// The field-name box's text becomes the reference and the run of a selected
// one-run data box; the box is enabled only for one selected one-run item.
TEST_F(FrameTextFormat, TheFieldNameBoxRewritesTheSelectedOneRunDataBox)
{
    doc_->DesignPageSize = {1050, 600};
    CFormDataBox* box = doc_->AddNewDataBox(0);
    text_data_record run;
    // The run and the box's reference start with the same text, because the command has to rewrite
    // both.
    InitTextDataRecord(run, u"$$NAME.");
    box->runs.Add(run);
    doc_->WindowMerged().Show(*box, box->runs);
    box->fieldReference = u"$$NAME.";
    const auto enabled = [&] {
        CCmdUI state(ID_DATA_SELECTED);
        frame_->OnUpdateSelectedFieldNames(state);
        return state.IsEnabled();
    };
    EXPECT_FALSE(enabled()) << "nothing selected";
    view_->selectedKind = KindDataBox;
    view_->selectedObject = box;
    EXPECT_TRUE(enabled());

    // Clears what the set-up may have marked, so that a modified document below can only come from
    // the command.
    doc_->SetModifiedFlag(false);
    // The text goes into the box first, because the routed command reads it from there.
    frame_->SetRibbonEditText(ID_DATA_SELECTED, u"$$CITY.");
    EXPECT_TRUE(frame_->RouteCommand(ID_DATA_SELECTED));
    EXPECT_EQ(box->fieldReference, u"$$CITY.");
    EXPECT_EQ(box->runs[0].text, u"$$CITY.");
    EXPECT_TRUE(doc_->IsModified());

    // Adds a copy of the original run, which still holds "$$NAME."; with two runs neither the
    // enabled state nor the command applies.
    box->runs.Add(run);
    EXPECT_FALSE(enabled()) << "two stored runs";
    frame_->SetRibbonEditText(ID_DATA_SELECTED, u"$$ZIP.");
    frame_->RouteCommand(ID_DATA_SELECTED);
    EXPECT_EQ(box->fieldReference, u"$$CITY.") << "a box of two runs is left alone";

    // A plain text of one run enables the box too, so the rule goes by the number of runs and not
    // only by the kind of item.
    CFormText* text = AddText(u"abc");
    view_->selectedKind = KindText;
    view_->selectedObject = text;
    EXPECT_TRUE(enabled());
}

}  // namespace
