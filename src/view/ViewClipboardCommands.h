#pragma once

// The design view's Cut, Copy and Paste through the frame's object
// clipboard (ViewClipboardCommands.cpp; the clipboard's steps in
// ViewClipboard.h).

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CMainFrame;

template <class T>
class MessageMapOf;

class ViewClipboardCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewClipboardCommands(CDravikView& view) : view_(view) {}
    ViewClipboardCommands(const ViewClipboardCommands&) = delete;
    ViewClipboardCommands& operator=(const ViewClipboardCommands&) = delete;

    void OnEditCut() { CutOrCopySelection(true); }
    void OnEditCopy() { CutOrCopySelection(false); }
    void OnEditPaste();
    void OnUpdateEditCut(CCmdUI& cmdUI);
    void OnUpdateEditPaste(CCmdUI& cmdUI);
    // The selection (or group) into the frame's object clipboard; Cut then
    // takes it off the form.
    void CutOrCopySelection(bool cut);
    // The clipboard's group becomes the form's group selection.
    void PasteGroup(CDC& dc, CDravikDoc& doc, CMainFrame& frame);
    // Something to cut or copy: a group, or an object with a kind or a tool.
    bool CanCutOrCopy() const;

private:
    CDravikView& view_;
};
