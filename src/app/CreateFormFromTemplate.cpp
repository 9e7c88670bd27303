/*
 * Gives the document a proposed job name, runs the template wizard on it and turns the chosen
 * template into the form and its job. The names are set first because the wizard is handed both
 * the document and the short name. The finished job is then read from the workspace's job window,
 * and its name, which may differ from the proposal, goes back to the caller.
 */
#include "app/CreateFormFromTemplate.h"

#include <optional>

#include "app/CMainFrame.h"
#include "model/JobNames.h"
#include "job/ImportTemplateStructure.h"
#include "data/CVplJob.h"
#include "job/JobNameLists.h"
#include "data/JobWindowState.h"
#include "job/NewProjectForms.h"
#include "job/ui/TemplateFinishing.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "wizard/RunTemplateWizard.h"

bool CreateFormFromTemplate(CDravikDoc& document, CMainFrame& frame, uint32_t& templateType, bool& rotate,
                            CString& name)
{
    rotate = false;
    Workspace& workspace = frame.m_Workspace;
    const CString proposed = MakeNewJobName(document, false);
    CString shortName = proposed;
    ShortenLongName(shortName);
    document.SetTitle(proposed);
    platform::CopyToField(document.FormName, NewProjectShortName(shortName));
    document.DocumentPath = proposed + u".dtd";

    std::optional<ImportTemplateStructure> chosen = RunTemplateWizard(document, shortName, templateType);
    if (!chosen)
        return false;
    rotate = chosen->designRotated != 0;
    // Must be read before the finishing step, which may raise the count itself; the comparison
    // below then keeps one job from using two numbers.
    const auto countBefore = workspace.m_Preferences.JobCount;
    FinishTemplateProcessing(*chosen, document, workspace);
    const CVplJob* job = workspace.m_JobWindow.job;
    if (!job)
        return false;
    // A kept proposal uses its number up, so that the next one is new
    // (unless the naming of the job used it up already).
    if (workspace.m_Preferences.JobCount == countBefore && platform::EqualsNoCase(job->name, proposed))
        ++workspace.m_Preferences.JobCount;
    name = job->name;
    return true;
}
