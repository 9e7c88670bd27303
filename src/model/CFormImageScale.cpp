// Scale, quarter turns and the stored adjustments of an image.

#include <algorithm>

#include "model/CImageSuper.h"
#include "model/ImageAdjustments.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"

namespace {

constexpr int32_t kLeastScale = 1;
constexpr int32_t kMostScale = 50000;

bool InScaleRange(int32_t value) { return value >= kLeastScale && value <= kMostScale; }

// SetScale ignores a value out of range, while StepScale clamps it here. The upper limit of 50000
// still fits 16 bits.
uint16_t ClampedScale(int64_t value)
{
    return static_cast<uint16_t>(std::clamp<int64_t>(value, kLeastScale, kMostScale));
}

}  // namespace

// Tells whether a scale changed; customScale can change without that. A fitted image ignores the
// value and is held at 1000.
bool CFormImage::SetScale(int32_t value)
{
    bool changed = false;
    if (fitToFrame) {
        if (xScale != 1000 || yScale != 1000) {
            xScale = yScale = 1000;
            changed = true;
        }
        customScale = 0;
        return changed;
    }
    if (dataDriven || hasConditions) {
        if (InScaleRange(value) && xScale != 0 && value != xScale) {
            // The frame grows or shrinks with the picture and needs the old scale, so it comes
            // first: width 400 going from 1000 to 500 becomes 200.
            if (hasConditions)
                frameWidth = static_cast<uint16_t>(int64_t{frameWidth} * value / xScale);
            xScale = static_cast<uint16_t>(value);
            changed = true;
        }
        if (InScaleRange(value) && yScale != 0 && value != yScale) {
            if (hasConditions)
                frameHeight = static_cast<uint16_t>(int64_t{frameHeight} * value / yScale);
            yScale = static_cast<uint16_t>(value);
            changed = true;
        }
        customScale = !(xScale == 1000 && yScale == 1000);
        return changed;
    }
    if (imageHolder) {
        const int32_t hx = imageHolder->XResolution();
        if (hx != 0 && hx != 300) {
            resolution = static_cast<uint16_t>(hx);
            // Converts to the holder's resolution with rounding, before the range check: 2000 at
            // 600 becomes 1000.
            value = (value * 300 + resolution / 2) / resolution;
        }
    }
    if (InScaleRange(value)) {
        if (xScale != value) {
            xScale = static_cast<uint16_t>(value);
            changed = true;
        }
        if (yScale != value) {
            yScale = static_cast<uint16_t>(value);
            changed = true;
        }
    }
    // The scale that counts as not custom: 1000 at a resolution of 300, 500 at 600, and 1000 when
    // the resolution is unknown.
    const int32_t natural = resolution != 0 ? (resolution / 2 + 300000) / resolution : 1000;
    customScale = !(xScale == natural && yScale == natural);
    return changed;
}

void CFormImage::StepScale(CDravikDoc& doc, int step)
{
    if (fitToFrame)
        return;
    int32_t dpi = imageHolder ? imageHolder->XResolution() : 0;
    if (dpi == 0)
        dpi = 300;
    const int32_t natural = 300000 / dpi;
    bool changed = false;
    if (step != 0) {
        // Clamped in 32 bits: a step below zero never wraps the scale.
        const int32_t delta = 300000 / (step * dpi);
        // The step divides, so a larger one changes less: at 300, step 10 adds 100, step 20 adds
        // 50 and step -10 takes 100 away.
        xScale = ClampedScale(int64_t{xScale} + delta);
        yScale = ClampedScale(int64_t{yScale} + delta);
        customScale = 1;
        changed = true;
    } else if (customScale || xScale != natural || yScale != natural) {
        xScale = yScale = ClampedScale(natural);
        customScale = 0;
        changed = true;
    }
    if (changed)
        doc.SetModifiedFlag(true);
}

void CFormImage::TurnToAngle(int degrees)
{
    if (rotationDegrees != 0)
        return;
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)
        return;
    const uint32_t target = static_cast<uint32_t>(degrees / 90);
    if (target == orientation)
        return;
    // Adding 4 keeps the unsigned difference from wrapping: from 3 to 0 is one turn, passed on as
    // 9000 hundredths of a degree.
    const int difference = static_cast<int>((target + 4 - orientation) % 4);
    if (imageHolder)
        imageHolder->RotateByAngle(difference * 9000);
    // Only an odd number of quarter turns swaps the sides: 0 to 270 does, 0 to 180 does not.
    if ((target & 1) != (orientation & 1))
        std::swap(pixelWidth, pixelHeight);
    orientation = target;
}

void CFormImage::ApplyStoredAdjustments()
{
    if (!imageHolder)
        return;
    // A picture with conditions keeps its colours here; turning and the other adjustments still
    // apply.
    if (!hasConditions)
        imageHolder->ConvertByType(static_cast<int>(colourMode));
    switch (rotationDegrees) {
    case 0:
        break;
    case 90:
    case 180:
    case 270:
        // Quarter angles are made of single turns, three for 270; other angles go in hundredths of
        // a degree, 45 as 4500.
        for (int turn = 0; turn < rotationDegrees / 90; ++turn)
            imageHolder->Rotate90(true);
        break;
    default:
        imageHolder->RotateByAngle(rotationDegrees * 100);
        break;
    }
    ApplyImageAdjustments(this, imageHolder.get());
}
