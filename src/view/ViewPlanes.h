#pragma once

// The planes word of the design view: which planes are shown, and the two
// bits that make the background and secure planes editable.

#include <cstdint>

class CObject;

inline constexpr int kPlaneStatic = 0x01;
inline constexpr int kPlaneData = 0x02;
inline constexpr int kPlaneBackground = 0x04;
inline constexpr int kPlaneBackgroundEditable = 0x08;
inline constexpr int kPlaneSecure = 0x10;
inline constexpr int kPlaneSecureEditable = 0x20;
inline constexpr int kPlaneTemplateBackground = 0x40;
// All five planes shown; also the mask the word is saved with.
inline constexpr int kAllPlanesShown = 0x57;

// The word split into the switches the page renderer works with.
struct PlaneSwitches {
    bool staticPlane = false;
    bool dataPlane = false;
    bool backgroundPlane = false;
    bool securePlane = false;
    bool templateBackground = false;
};

inline PlaneSwitches PlaneSwitchesOf(int planes)
{
    return {(planes & kPlaneStatic) != 0, (planes & kPlaneData) != 0, (planes & kPlaneBackground) != 0,
            (planes & kPlaneSecure) != 0, (planes & kPlaneTemplateBackground) != 0};
}

// True when the object lies on the background plane, by its kind's
// background byte. Texts and data boxes have none in their records.
bool IsObjectOnBackgroundPlane(int kind, const CObject* object);
