#pragma once

// What a hit test on the design view found under a point: nothing, an
// object (with its kind), an object of a kept group, one of the selection's
// handles, a group member's mark, the group rectangle, a cell of a form's
// OMR tracks, or a picture behind the form.

#include <cstdint>

#include "model/FormObjectKind.h"
#include "platform/gdi/Geometry.h"

class CObject;

struct ViewHit {
    enum class What {
        Nothing,
        Object,
        GroupedObject,
        Handle,
        Member,
        GroupRect,
        OmrEdgeCell,
        OmrPitchCell,
        TemplateImage,
    };
    What what = What::Nothing;
    // The object hit (Object, GroupedObject, TemplateImage) and its kind.
    CObject* object = nullptr;
    int kind = KindNone;
    // The selected object's handle, or the index of a group member.
    int handle = -1;
    int member = -1;
    // The OMR track cell and where it lies (display dots).
    int16_t cell = 0;
    RECT cellRect{};

    static ViewHit OnObject(CObject* object, int kind)
    {
        ViewHit hit;
        hit.what = What::Object;
        hit.object = object;
        hit.kind = kind;
        return hit;
    }

    bool Is(What w) const { return what == w; }
    // A handle or a member's mark: a press there drags or picks it.
    bool IsGrip() const { return what == What::Handle || what == What::Member; }
    // An object that a press selects: a form object or the picture behind.
    bool HitsObject() const { return object != nullptr && what != What::Nothing; }
};
