#pragma once

// Object commands of the design view: quarter turns and flips of the
// selection, Reset Rotation, the fonts of turned texts, and the
// Rotate/Flip dialogs (ViewObjectTurns.cpp, ui/ViewObjectTurnsRotateFlip.cpp).

#include <cstdint>
#include <functional>

#include "platform/ui/WinTypes.h"

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;
class CFormDataBox;
class CFormImage;
class CFormText;

template <class T>
class MessageMapOf;

class ViewObjectTurns {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewObjectTurns(CDravikView& view) : view_(view) {}
    ViewObjectTurns(const ViewObjectTurns&) = delete;
    ViewObjectTurns& operator=(const ViewObjectTurns&) = delete;

    // Turns the group or the selected object by n quarter turns clockwise
    // (0: back to normal).
    void RotateSelection(int n);
    void OnRotateNormal() { RotateSelection(0); }
    void OnRotate90() { RotateSelection(1); }
    void OnRotate180() { RotateSelection(2); }
    void OnRotate270() { RotateSelection(3); }
    void OnUpdateRotateDirection(CCmdUI& cmdUI);
    void OnUpdateRotateNormal(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 0); }
    void OnUpdateRotate90(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 1); }
    void OnUpdateRotate180(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 2); }
    void OnUpdateRotate270(CCmdUI& cmdUI) { UpdateRotateEntry(cmdUI, 3); }
    void UpdateRotateEntry(CCmdUI& cmdUI, int turns);
    // `frame` in dots; an empty frame turns the object in place.
    void TurnTextObject(CDC& dc, CDravikDoc& doc, CFormText& text, const RECT& frame, int n, bool keepLayout);
    void TurnDataBox(CDC& dc, CDravikDoc& doc, CFormDataBox& box, const RECT& frame, int n, bool keepLayout);
    // 0 when n is 0, else 1.
    int RotateImageObject(CDC& dc, CDravikDoc& doc, CFormImage& image, int n);
    // Axis 0 horizontal, 1 vertical, 2 none.
    void FlipImageObject(CDC& dc, CFormImage& image, int axis, bool toggle);
    void FlipSelectedImage(int axis);
    void OnFlipHorizontal() { FlipSelectedImage(0); }
    void OnFlipVertical() { FlipSelectedImage(1); }
    void OnUpdateFlipImage(CCmdUI& cmdUI);
    bool IsSelectedImagePdf() const;
    void OnResetRotation();
    void OnUpdateResetRotation(CCmdUI& cmdUI);
    // Every text and data box turned for a change of page orientation.
    void TurnAllTexts(CDravikDoc& doc, int n);
    // Objects whose fonts were remapped while their compaction was left to
    // the caller.
    uint16_t deferredFontCompactions = 0;
    // Set by tests in place of OnRotateFlipDialog, which Reset Rotation
    // falls back on.
    std::function<void()> rotateFlipDialog;

    // The Rotate/Flip dialogs (ui/ViewObjectTurnsRotateFlip.cpp): the image one
    // for a selected image, the other for anything else.
    void OnRotateFlipDialog();
    void RotateFlipObjectDialog(CDravikDoc& doc);
    void RotateFlipImageDialog(CDravikDoc& doc, CFormImage& image);

private:
    CDravikView& view_;
};
