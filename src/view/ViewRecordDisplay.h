#pragma once

// Which data record the design view shows, and how: the commands that walk
// through the records (rewind, back, forward, go to, find and last), the
// data window and field names shown in place of record data, their command
// states, and the last search of the find command.

#include "platform/text/CString.h"

class CCmdUI;
class CDravikDoc;
class CDravikView;
class CMainFrame;

template <class T>
class MessageMapOf;

class ViewRecordDisplay {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewRecordDisplay(CDravikView& view) : view_(view) {}
    ViewRecordDisplay(const ViewRecordDisplay&) = delete;
    ViewRecordDisplay& operator=(const ViewRecordDisplay&) = delete;

    // The data window (of the form's kind of data) and the field names
    // shown on and off.
    void OnViewDataWindow();
    void OnUpdateViewDataWindow(CCmdUI& cmdUI);
    void OnViewFieldNames();
    void OnUpdateViewFieldNames(CCmdUI& cmdUI);

    void OnDataRewind();
    void OnDataBack();
    void OnDataForward();
    void OnDataGoTo();
    void OnDataFind();
    void OnDataLast();
    void OnUpdateDataRewind(CCmdUI& cmdUI);
    void OnUpdateDataBack(CCmdUI& cmdUI);
    void OnUpdateDataForward(CCmdUI& cmdUI);
    void OnUpdateDataLast(CCmdUI& cmdUI);
    // Goes to the 0-based record (page by page in job mode); `doc` becomes
    // the document the walk ends in. False when the record lies beyond a
    // fully indexed file.
    bool GoToRecord(CDravikDoc*& doc, CMainFrame& frame, int record);
    bool CanGoForwardInJob(CDravikDoc& doc, CMainFrame& frame);

    // The last search of the find command: field names and their texts.
    CStringArray lastFindNames;
    CStringArray lastFindTexts;
    // The view shows its record display. Its data pane shows the record
    // unless the view shows field names (`fieldNamesShown`).
    bool dataViewShown = false;

private:
    CDravikView& view_;
};
