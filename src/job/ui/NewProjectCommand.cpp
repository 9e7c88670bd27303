/*
 * Fills the project dialog from the document and the preferences, and has the forms made from its
 * answers. The answers travel as an optional that stays empty unless the dialog ends with OK. The
 * job set-up takes the same path and turns a false result into an empty one.
 */
#include "job/ui/NewProjectCommand.h"

#include "units/value_unit.h"
#include "files/CreateNewProjectForms.h"
#include "job/NewProjectForms.h"
#include "model/CDravikDoc.h"
#include "wizard/CIdentifyProject.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

bool AskNewProjectSettings(Workspace& frame, CDravikDoc& doc, bool formOnly)
{
    const uint32_t formUnit = frame.m_Preferences.OptionWords[0] >> 28;
    const NewProjectPageTexts defaults = NewProjectDialogDefaults(doc, formUnit);
    CIdentifyProject dialog;
    dialog.Document = &doc;
    dialog.Name = DefaultNewProjectName(doc, frame.m_Preferences.FormCount);
    dialog.WidthText = defaults.width;
    dialog.HeightText = defaults.height;
    // The dialog is given only 1 or 0, so a default unit other than 1 shows as 0.
    dialog.Unit = defaults.unit == 1 ? 1 : 0;
    dialog.Orientation = static_cast<int>(defaults.orientation);
    dialog.FormVariant = formOnly ? 1 : 0;
    std::optional<NewProjectAnswers> answers;
    if (dialog.DoModal() == IDOK) {
        NewProjectAnswers a;
        a.projectName = dialog.Name;
        a.width = dialog.WidthText;
        a.height = dialog.HeightText;
        // Unit 1 goes on with the millimetre flag added; any other choice becomes plain 0.
        a.unit = dialog.Unit == 1 ? (1u | kUnitMillimetreFlag) : 0u;
        a.orientation = static_cast<uint32_t>(dialog.Orientation);
        a.twoSided = dialog.TwoSided != 0;
        // A share-data tick on a one-sided project is dropped.
        a.shareData = a.twoSided && dialog.ShareData != 0;
        answers = a;
    }
    // Called after a cancel too, with the empty optional telling it so.
    return CreateNewProjectForms(frame, doc, formOnly, answers);
}

std::optional<NewJobSetupResult> RunNewJobSetup(CDravikDoc& doc, Workspace& frame, CVplJob* job)
{
    if (!AskNewProjectSettings(frame, doc, false))
        return std::nullopt;
    // The forms were written as the set-up made them; without a job object
    // the form stays on its own.
    NewJobSetupResult result;
    result.outsideJob = job == nullptr;
    return result;
}
