#pragma once

// A window: id, parent and children, text, enabled, visible, focus, owned
// timers, and messages sent or posted to it. Windows live in the current
// UiSession; the C++ object may outlive its window (after DestroyWindow it
// keeps its last state but receives nothing).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageLoop.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/LogFont.h"
#include "platform/ui/WinTypes.h"

struct NMHDR;
class CFont;

namespace platform {
class UiSession;
}

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Makes the window in the current session, as a child of `parent` when
    // one is given.
    bool Create(CWnd* parent, UINT id, const CString& text = {}, const CRect& rect = {},
        bool visible = true);
    // Destroys the window and its child windows; the object stays.
    bool DestroyWindow();

    HWND GetSafeHwnd() const { return hwnd_; }
    bool IsWindow() const { return hwnd_ != 0; }
    static CWnd* FromHandle(HWND hwnd);

    UINT GetDlgCtrlID() const { return id_; }
    void SetDlgCtrlID(UINT id) { id_ = id; }
    CWnd* GetParent() const { return parent_; }
    const std::vector<CWnd*>& Children() const { return children_; }
    CWnd* GetDlgItem(UINT id) const;
    template <class T>
    T* GetDlgItemAs(UINT id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    // The next control that takes the tab key after `from` (backwards with
    // `previous`), skipping hidden and disabled ones; nullptr when none.
    CWnd* GetNextDlgTabItem(CWnd* from, bool previous = false) const;

    virtual void SetWindowText(const CString& text);
    CString GetWindowText() const { return WindowText(); }
    void GetWindowText(CString& text) const { text = WindowText(); }
    int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }

    // Returns true when the window was disabled before.
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const { return enabled_; }
    // SW_HIDE or SW_SHOW...; returns whether it was visible before.
    bool ShowWindow(int command);
    // Visible itself and all its ancestors.
    bool IsWindowVisible() const;
    bool IsShown() const { return visible_; }
    // Enabled and shown, with every ancestor enabled and shown: what a user can operate.
    bool IsUsable() const;

    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Every mouse message comes to this window until ReleaseCapture
    // (Pointer.h); returns the window that held the capture before.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    // The first child, shown or not, whose rectangle holds the point (client
    // coordinates); this window when none does, nullptr outside it.
    CWnd* ChildWindowFromPoint(POINT at) const;

    std::uint32_t GetStyle() const { return style_; }
    bool ModifyStyle(std::uint32_t remove, std::uint32_t add);
    const CRect& GetWindowRect() const { return rect_; }
    void MoveWindow(const CRect& rect) { rect_ = rect; }
    // The window's own area: its size, at the origin.
    void GetClientRect(RECT* rect) const;

    // Marks an area of the client (all of it when null) for repainting; the
    // marked areas add up until the host paints and validates them.
    void InvalidateRect(const RECT* rect, bool erase = true);
    // The bounds of what waits for repainting (empty when nothing does) and
    // whether it is to be erased first.
    const CRect& GetUpdateRect() const { return updateRect_; }
    bool UpdateErases() const { return updateErases_; }
    void ValidateRect();

    virtual platform::ControlKind Kind() const { return platform::ControlKind::Window; }
    // Takes text, position, options and entries of a dialog's control entry;
    // controls extend it with what their kind keeps.
    virtual void InitFromTemplate(const platform::ControlTemplate& entry);
    // Options of platform::ctl the window was made with.
    std::uint32_t GetOptions() const { return options_; }
    bool HasOption(std::uint32_t option) const { return (options_ & option) != 0; }
    void SetOptions(std::uint32_t options) { options_ = options; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    bool KillTimer(UINT_PTR id);

    // A standard message box owned by this window; returns the button pressed.
    int MessageBox(const CString& text, const CString& caption = {}, UINT type = 0);

    void SetDlgItemText(UINT id, const CString& text);
    CString GetDlgItemText(UINT id) const;
    void SetDlgItemInt(UINT id, int value, bool isSigned = true);
    // The item's text read as a whole number; nullopt when it is not one.
    std::optional<int> GetDlgItemInt(UINT id, bool isSigned = true) const;
    void CheckDlgButton(UINT id, int check);
    int IsDlgButtonChecked(UINT id) const;
    void CheckRadioButton(UINT firstId, UINT lastId, UINT checkId);
    // The checked radio button between the two ids, 0 when none.
    UINT GetCheckedRadioButton(UINT firstId, UINT lastId) const;

    // Gets posted messages before they are dispatched; true swallows them.
    virtual bool PreTranslateMessage(platform::MSG& msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The font the window shows its text in instead of its dialog's; the
    // window keeps a copy of the description. Null: the dialog's font again.
    void SetFont(const CFont* font, bool redraw = true);
    // The window's own font; nullptr while it uses its dialog's.
    const LOGFONTW* GetFontSpec() const { return font_ ? &*font_ : nullptr; }

    // Called by a session that ends while the window is alive.
    void DetachFromSession();

    // Puts this object in place of the dialog's control `id` (same text,
    // position, options and states); the object then gets the control's
    // notifications and keeps its own class's behaviour.
    bool SubclassDlgItem(UINT id, CWnd* parent);

protected:
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnClose();
    virtual void OnDestroy() {}
    // Last call on a destroyed window; a self-owning window may delete itself here.
    virtual void PostNcDestroy() {}
    virtual void OnSetFocus(CWnd* /*previous*/) {}
    virtual void OnKillFocus(CWnd* /*next*/) {}
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The text a user sees; controls whose text is derived override it.
    virtual CString WindowText() const { return text_; }

    // Text change without side effects, for controls that notify on their own terms.
    void StoreText(const CString& text) { text_ = text; }
    // Tells the parent with WM_COMMAND.
    void NotifyParent(int code);
    // Tells the parent with WM_NOTIFY; returns the handler's answer.
    LRESULT NotifyParent(NMHDR& header, int code);

    platform::UiSession* Session() const { return session_; }
    // Moves `child` to stand just before `before` among this window's children.
    void MoveChildBefore(CWnd* child, CWnd* before);

private:
    void Unlink();

    HWND hwnd_ = 0;
    platform::UiSession* session_ = nullptr;
    UINT id_ = 0;
    CWnd* parent_ = nullptr;
    std::vector<CWnd*> children_;
    CString text_;
    bool enabled_ = true;
    bool visible_ = true;
    std::uint32_t style_ = 0;
    std::uint32_t options_ = 0;
    CRect rect_;
    CRect updateRect_;
    bool updateErases_ = false;
    std::optional<LOGFONTW> font_;
};
