// "Edit" of the Data tab's variables: the dialog's rows come back into the
// form after OK, and nothing changes after Cancel.

#include <gtest/gtest.h>

#include "conditions/ui/CEditFieldVariables.h"
#include "model/DataFileState.h"
#include "model/dataTable.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Sends the Data tab's variable commands through the view and checks both their enabled state and
// their effect on the form's rows. The fixture's form starts with two rows and no data source, so
// a test switches on noDataMode before it expects a command to be available. Whether the commands
// are enabled also depends on the job mode, the document path and the job window's current form
// name, which the second test varies.
class EditVariablesCommandTest : public DataUiFixture {
protected:
    EditVariablesCommandTest()
    {
        form_.InitDefaults(&frame_, 1);
        for (const char* name : {"NAME", "Var000"}) {
            dataTable row;
            SetRowName(row, name);
            (name[0] == 'N' ? row.isDataField : row.isVariable) = 1;
            form_.DataState.fields.rows.Add(row);
        }
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
    }
    // The view is destroyed before the form, so the form's pointer to it is cleared first.
    ~EditVariablesCommandTest() override { form_.SetFirstView(nullptr); }

    // Asks as the user interface does: the view's update handler sets the state object, and the
    // answer is read back from it.
    bool Enabled(UINT id = IDC_DATA_EDITVARIABLES)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state.IsEnabled();
    }
    size_t Rows() const { return static_cast<size_t>(form_.DataState.fields.rows.GetSize()); }

    CDravikDoc form_;
    CDravikView view_;
};

TEST_F(EditVariablesCommandTest, TheEditedRowsReplaceTheFormsAfterOkOnly)
{
    EXPECT_FALSE(Enabled()) << "a form without data has no variables to edit";
    form_.DataState.noDataMode = 1;
    EXPECT_TRUE(Enabled());

    // Cancel must leave both of the original rows in place.
    ui_.OnDialog(CEditFieldVariables::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    ASSERT_TRUE(view_.RouteCommand(IDC_DATA_EDITVARIABLES));
    EXPECT_EQ(Rows(), 2u);

    ui_.OnDialog(CEditFieldVariables::IDD, [](platform::DialogDriver& d) {
        // The row is added through the dialog object itself, so the test does not depend on the
        // dialog's controls.
        static_cast<CEditFieldVariables&>(d.Dialog()).AddEntry(u"Extra");
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDYES);  // "Save changes?"
    ASSERT_TRUE(view_.RouteCommand(IDC_DATA_EDITVARIABLES));
    // A fatal check, since row 2 is read next and exists only if the edit came back.
    ASSERT_EQ(Rows(), 3u);
    EXPECT_EQ(RowName(form_.DataState.fields.rows[2]), "Extra");
    EXPECT_TRUE(form_.IsModified());
}

TEST_F(EditVariablesCommandTest, BlankAndNonePagesOfAJobHaveNoVariableCommands)
{
    form_.DataState.noDataMode = 1;
    struct Case {
        const char16_t* path;
        bool jobMode;
        bool enabled;
    };
    // The path and the mode count together: BlankPage_1.dtd disables the commands in job mode but
    // not outside it, and an empty path leaves them enabled even in job mode.
    for (const Case& c : {Case{u"/forms/Card.dtd", true, true}, Case{u"/forms/BlankPage_1.dtd", true, false},
                          Case{u"<None>", true, false}, Case{u"BlankPage_1.dtd", false, true},
                          Case{u"", true, true}}) {
        form_.DocumentPath = c.path;
        frame_.m_DataState.jobMode = c.jobMode;
        EXPECT_EQ(Enabled(IDC_DATA_EDITVARIABLES), c.enabled) << platform::Utf16ToUtf8(c.path);
        EXPECT_EQ(Enabled(IDC_DATA_CREATEVARIABLE), c.enabled) << platform::Utf16ToUtf8(c.path);
    }
    // The job window's form name counts for its own document.
    form_.DocumentPath = u"/forms/Card.dtd";
    // Job mode is still on from the last case. The document's own path is an ordinary form, so
    // only the window's BlankPage_2 can disable the command.
    frame_.m_JobWindow.document = &form_;
    frame_.m_JobWindow.currentFormFileName = u"BlankPage_2";
    EXPECT_FALSE(Enabled(IDC_DATA_CREATEVARIABLE));
    // The frame belongs to the base fixture and outlives form_, so its job window must not keep
    // this pointer.
    frame_.m_JobWindow.document = nullptr;
    frame_.m_DataState.jobMode = false;
}

}  // namespace
