#pragma once

// An inserted logo, image or text placed by the pointer: its outline
// follows the pointer until the click that puts it there.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CFormImage;
class CFormLogo;
class CFormText;
class CMainFrame;

class ViewPlacementOutline {
public:
    explicit ViewPlacementOutline(CDravikView& view) : view_(view) {}
    ViewPlacementOutline(const ViewPlacementOutline&) = delete;
    ViewPlacementOutline& operator=(const ViewPlacementOutline&) = delete;

    // The frame created the object; it follows the pointer until a click
    // places it. Ignored while something is being placed.
    void BeginPlacingLogo(CMainFrame& frame, CFormLogo* logo);
    void BeginPlacingImage(CMainFrame& frame, CFormImage* image);
    // A text of that size (dots).
    void BeginPlacingText(CMainFrame& frame, CFormText* text, int32_t width, int32_t height);
    // The inserted logo or image's outline follows the pointer (dots); the
    // final call erases it.
    void TrackPlacementOutline(CDC& dc, CDravikDoc& doc, POINT dots, SIZE page, bool final);
    // The click that ends the placement puts the logo or image there.
    void DropPlacedObject(CDC& dc, CDravikDoc& doc, POINT dots);

private:
    CDravikView& view_;
};
