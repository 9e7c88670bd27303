#pragma once

// Detached copies of objects being edited, one slot a kind (a data box being
// edited also stands for the text slot); owned by the document.

#include <cstddef>
#include <memory>
#include <vector>

#include "model/FormObjectLists.h"

class CObject;

class WorkingCopies {
public:
    WorkingCopies() = default;
    WorkingCopies(WorkingCopies&&) noexcept = default;
    WorkingCopies& operator=(WorkingCopies&&) noexcept = default;

    // The kind's slot; empty until a copy is put in it.
    template <typename T>
    std::unique_ptr<T>& Of()
    {
        const std::size_t slot = ListSlotOf<T>();
        if (slots_.size() <= slot)
            slots_.resize(slot + 1);
        if (!slots_[slot])
            slots_[slot] = std::make_unique<SlotOf<T>>();
        return static_cast<SlotOf<T>&>(*slots_[slot]).copy;
    }

    // Empties every slot.
    void Clear();
    // Hands every copy over, in list order.
    std::vector<std::unique_ptr<CObject>> DetachAll();

private:
    struct AnySlot {
        virtual ~AnySlot() = default;
        virtual std::unique_ptr<CObject> Take() = 0;
    };
    template <typename T>
    struct SlotOf final : AnySlot {
        std::unique_ptr<T> copy;
        std::unique_ptr<CObject> Take() override { return std::move(copy); }
    };
    std::vector<std::unique_ptr<AnySlot>> slots_;
};
