#pragma once

// The job's commands in the design view (ViewJobCommands.cpp), what a
// job tab change asks of the view (ViewJobCommandsTabChange.cpp), and another form of
// the job shown in this view (ViewJobCommandsResetState.cpp, ViewJobCommandsNewJob.cpp).

#include <cstdint>

class CCmdUI;
class CDravikDoc;
class CDravikView;
struct ImportTemplateStructure;
class Workspace;

template <class T>
class MessageMapOf;

class ViewJobCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewJobCommands(CDravikView& view) : view_(view) {}
    ViewJobCommands(const ViewJobCommands&) = delete;
    ViewJobCommands& operator=(const ViewJobCommands&) = delete;

    // --- The job's commands (ViewJobCommands.cpp)
    void OnMultiUpSettings();
    void OnUpdateMultiUpSettings(CCmdUI& cmdUI);
    // After Cancel took a previewed page back: the form's page shown again.
    void ReshowPageAfterWithdrawnPreview(CDravikDoc& doc, Workspace& frame);

    // --- What a job tab change asks of the view (ViewJobCommandsTabChange.cpp)
    // The selection goes before the form does: the group selection when the
    // form has delimited records, else the selected object and its
    // feedback; the tool state returns to idle.
    void ClearSelectionForTabChange(CDravikDoc& doc);
    // Ends in-place editing, any drag and the mouse capture.
    void EndViewTracking();
    // The handle dragged and the pending, abandoned and cancelled drag
    // switches cleared.
    void ClearDragState();

    // --- Another form of the job shown in this view (ViewJobCommandsResetState.cpp)
    // Nothing of the form shown before stays selected, tracked or marked;
    // the edit mode becomes FormShown and the status bar's selection panes
    // empty.
    void ResetJobFormViewState();
    // The user's next press or right click after a form was shown: nothing
    // is in hand, so the view is back in selection.
    void EndFormShownState();
    int64_t jobFormShownTime = 0;
    // New Job (ViewJobCommandsNewJob.cpp): the form shown becomes the first form of a
    // new job; with `jobNameFromFrame` the job takes the job window's name
    // and no form record. `newJobBusy` is set while it rewinds the data.
    // With `pendingTemplate` (set by the template finishing, not owned) the
    // template lays the job out; New Job forgets it when done.
    void OnNewJob();
    bool jobNameFromFrame = false;
    bool newJobBusy = false;
    ImportTemplateStructure* pendingTemplate = nullptr;

private:
    CDravikView& view_;
};
