#pragma once

// In-place text editing: the editor laid over a text or data box, its
// notifications, and storing the edited text back into the object.

#include <cstdint>
#include <optional>

#include "model/FormObjectKind.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"
#include "richtext/CTer.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CFormDataBox;
class CFormText;
class CObject;
template <class T>
class MessageMapOf;

class ViewInPlaceText {
public:
    explicit ViewInPlaceText(CDravikView& view) : view_(view) {}
    ViewInPlaceText(const ViewInPlaceText&) = delete;
    ViewInPlaceText& operator=(const ViewInPlaceText&) = delete;

    // The commands and editor notifications this part takes, added to
    // the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    // The editor's notifications to the view, and its right click code.
    static constexpr UINT kEditorContentChanged = 2731;
    static constexpr UINT kEditorSelectionChanged = 2732;
    static constexpr int kEditorRightClick = 6;
    // Escape in the editor: the text is kept and editing ends.
    static constexpr int kEditorEscape = 7;
    // Edit Text / Edit Data: the selected text or data box opens in the editor.
    void OnEditText();
    // Kind 4 (data box) or 5; the object is loaded into the editor laid over it.
    void StartTextEdit(CDC& dc, CDravikDoc& doc, int kind, CObject* object);
    void StartDataBoxRichEdit(CDC& dc, CDravikDoc& doc, CFormDataBox* box);
    void PaintObjectAreaWhite(CDC& dc, CDravikDoc& doc, CObject* object);
    LRESULT OnEditorContentChanged(WPARAM, LPARAM);
    // The editor grown until its text fits after a font change (as typing grows it).
    void FitInPlaceEditor();
    LRESULT OnEditorSelectionChanged(WPARAM code, LPARAM point);
    // The ribbon's font name (empty clears it) and size (0 clears it).
    void ShowRibbonFont(const CString& name, int hundredths);
    // Stores the editor's text into the edited object and closes the editor;
    // true when a dialog was shown.
    bool EndInPlaceTextEdit(CDC& dc, CDravikDoc& doc);
    // The typing in progress, if any, is stored and ends, as a click
    // elsewhere ends it: commands that act on the object call it first.
    void EndIfEditing(CDravikDoc& doc);
    int DeleteEditCopy();
    // The object is about to go: an editor over it closes without storing
    // into it, so nothing is left editing what no longer exists.
    void DropEditorOf(CDravikDoc& doc, const CObject& object);
    // Low byte 1 when the object is still selected; `editor` gets the editor
    // window (null without one).
    int CommitEditorText(CDC& dc, CDravikDoc& doc, CTer*& editor, bool newObject, bool keepFeedback);
    void SelectDataBox(CDC& dc, CDravikDoc& doc, CFormDataBox* box);

    // Makes the object the edited one and loads it into an editor laid over
    // it; false (after the message) when it cannot be loaded.
    bool OpenEditorOver(CDC& dc, CDravikDoc& doc, int kind, CFormText& text);
    // The steps after the runs were stored into an object that stays; 0 when
    // the selection was cleared.
    int FinishStoredText(CDC& dc, CDravikDoc& doc, CFormText& text, int kind, bool newObject,
                         uint16_t widthBefore, uint16_t heightBefore);
    // A data box no longer referring to a field becomes a plain text.
    void ConvertEditedDataBoxToText(CDravikDoc& doc, CFormDataBox& box);
    // The editor over the edited object, its origin in client pixels.
    CTer inPlaceEditor;
    CObject* editedObject = nullptr;
    int editedKind = KindNone;
    POINT editorOffset{};
    bool editorWidthFixed = false;
    // A font chosen in the ribbon waits for the next typed text.
    bool pendingRibbonFont = false;
    int caretColourFlags[2] = {};
    bool editorFamilyHasBold = false;
    bool editorFamilyHasItalic = false;
    // The edited text was just placed by the text tool.
    bool newTextEdit = false;
    // A conditional box is edited in the branch its rules choose: its own
    // runs wait in the document's `BranchEdit` until the branch is stored.
    // The edited box keeps its own runs again and shows the branch edited.
    void RestoreEditedBoxRuns(CDravikDoc& doc, CFormDataBox& box);

private:
    CDravikView& view_;
};
