#pragma once

// Frame windows and the command routing order: a main frame passes a
// command to its active child frame, which offers it to its active view
// (then the view's document) before itself; then the main frame's own
// handlers, then the application. MDI frames keep the active child.

#include <vector>

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWnd.h"

class CView;
class CDocument;

class CFrameWnd : public CWnd {
public:
    CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view) { activeView_ = view; }
    CDocument* GetActiveDocument() const;
    // The frame whose view has the user's attention (the active MDI child,
    // or this frame).
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // The frame this one sits in; nullptr for the main frame.
    CFrameWnd* GetParentFrame() const;

    bool OnCmdMsg(UINT id, int code, CommandExtra* extra) override;

    // The state the update handlers give a command, asked along the routing
    // order; a command nobody handles is disabled.
    CCmdUI UpdateCommand(UINT id);

private:
    CView* activeView_ = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
public:
    CFrameWnd* GetMDIFrame() const { return GetParentFrame(); }
};

class CMDIFrameWnd : public CFrameWnd {
public:
    // Makes `child` (one of this frame's children, or nullptr) the active
    // child; on a change the views of the two children hear of it.
    void MDIActivate(CMDIChildWnd* child);
    CMDIChildWnd* MDIGetActive() const;
    CFrameWnd* GetActiveFrame() override;

    bool OnCmdMsg(UINT id, int code, CommandExtra* extra) override;

private:
    CMDIChildWnd* active_ = nullptr;
};
