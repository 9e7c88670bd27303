#pragma once

// One of the document's object lists, a list per kind. The list owns its
// objects: they leave it only by Remove or DetachAll, which hand them to the
// caller.

#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

class CObject;

// A kind's list as objects of any class, for the walks over every list.
class AnyFormObjectList {
public:
    virtual ~AnyFormObjectList() = default;
    virtual int GetCount() const = 0;
    // The objects in list order, not owned.
    virtual std::vector<CObject*> AnyObjects() const = 0;
    // Each object in list order, without a list made of them (the output
    // run's walks over every object, once a record).
    virtual void ForEachAnyObject(const std::function<void(CObject&)>& visit) const = 0;
    // Hands every object over, in list order.
    virtual std::vector<std::unique_ptr<CObject>> DetachAllObjects() = 0;
    // Nothing when the object is not in the list.
    virtual std::unique_ptr<CObject> RemoveObject(const CObject* object) = 0;
};

template <typename T>
class FormObjectList final : public AnyFormObjectList {
public:
    FormObjectList() = default;
    FormObjectList(FormObjectList&&) noexcept = default;
    FormObjectList& operator=(FormObjectList&&) noexcept = default;

    T* AddTail(std::unique_ptr<T> object)
    {
        items_.push_back(std::move(object));
        return items_.back().get();
    }

    bool Contains(const T* object) const { return Find(object) != items_.end(); }

    // Nothing when the object is not in the list.
    std::unique_ptr<T> Remove(const T* object)
    {
        const auto it = Find(object);
        if (it == items_.end())
            return nullptr;
        std::unique_ptr<T> owned = std::move(*it);
        items_.erase(it);
        return owned;
    }

    std::unique_ptr<T> RemoveHead()
    {
        if (items_.empty())
            return nullptr;
        std::unique_ptr<T> owned = std::move(items_.front());
        items_.pop_front();
        return owned;
    }

    std::unique_ptr<T> RemoveTail()
    {
        if (items_.empty())
            return nullptr;
        std::unique_ptr<T> owned = std::move(items_.back());
        items_.pop_back();
        return owned;
    }

    // Hands every object over, in list order.
    std::vector<std::unique_ptr<T>> DetachAll()
    {
        std::vector<std::unique_ptr<T>> all;
        all.reserve(items_.size());
        for (auto& item : items_)
            all.push_back(std::move(item));
        items_.clear();
        return all;
    }

    int GetCount() const override { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T* GetHead() const { return items_.empty() ? nullptr : items_.front().get(); }
    T* GetTail() const { return items_.empty() ? nullptr : items_.back().get(); }

    // The objects in list order, not owned.
    std::vector<T*> Objects() const
    {
        std::vector<T*> all;
        all.reserve(items_.size());
        for (const auto& item : items_)
            all.push_back(item.get());
        return all;
    }

    // Each object in list order, without a list made of them.
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (const auto& item : items_)
            visit(*item);
    }

    void ForEachAnyObject(const std::function<void(CObject&)>& visit) const override
    {
        for (const auto& item : items_)
            visit(*item);
    }

    std::vector<CObject*> AnyObjects() const override
    {
        const std::vector<T*> typed = Objects();
        return {typed.begin(), typed.end()};
    }
    std::vector<std::unique_ptr<CObject>> DetachAllObjects() override
    {
        std::vector<std::unique_ptr<T>> typed = DetachAll();
        return {std::make_move_iterator(typed.begin()), std::make_move_iterator(typed.end())};
    }
    std::unique_ptr<CObject> RemoveObject(const CObject* object) override
    {
        for (T* item : Objects())
            if (item == object)
                return Remove(item);
        return nullptr;
    }

private:
    std::list<std::unique_ptr<T>> items_;

    auto Find(const T* object) const
    {
        return std::find_if(items_.begin(), items_.end(), [object](const auto& item) { return item.get() == object; });
    }
    auto Find(const T* object)
    {
        return std::find_if(items_.begin(), items_.end(), [object](const auto& item) { return item.get() == object; });
    }
};
