#pragma once

// What images and logos share when they are copied onto each other and
// compared: the held picture goes into the target's own holder, and the ink
// and word lists compare by their used parts.

#include <memory>

#include "model/CImageSuper.h"
#include "model/inkref_record.h"
#include "platform/archive/OCArray.h"

// The ink references by their colour slots.
bool SamePictureInks(const OCArray<inkref_record>& a, const OCArray<inkref_record>& b);
bool SamePictureWords(const OCArray<uint16_t>& a, const OCArray<uint16_t>& b);

// Copies a picture object onto another: the second plane flag and the state
// byte after it stay the target's, and so does its holder, into which the
// source's picture is copied when both hold one.
template <class Picture>
void AssignPictureFrom(Picture& target, const Picture& source, std::unique_ptr<CImageSuper> Picture::* holder)
{
    if (&target == &source)
        return;
    const auto ownSecondPlane = target.drawOnlyWhenForced;
    std::unique_ptr<CImageSuper> ownHolder = std::move(target.*holder);
    target = source;
    target.*holder = std::move(ownHolder);
    if (target.*holder && source.*holder)
        (target.*holder)->CopyImage((source.*holder).get());
    target.drawOnlyWhenForced = ownSecondPlane;
}
