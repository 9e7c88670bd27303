#pragma once

// Message maps: a table per class from command id (or id range) and
// notification code to member function, chained to the table of the base
// class. A class with handlers defines
//
//     static const MessageMap& ClassMessageMap();
//     const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
//
// and builds its table once:
//
//     const MessageMap& CSample::ClassMessageMap()
//     {
//         static const MessageMap map = MessageMapOf<CSample>(CDialog::ClassMessageMap())
//             .Command(IDC_APPLY, &CSample::OnApply)
//             .Control(IDC_NAME, EN_CHANGE, &CSample::OnChangeName)
//             .Update(ID_SOME_COMMAND, &CSample::OnUpdateSomeCommand);
//         return map;
//     }

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/ui/WinTypes.h"

class CCmdTarget;
class CCmdUI;
struct NMHDR;

// What a routed command carries besides its id and code.
struct CommandExtra {
    CCmdUI* cmdUI = nullptr;   // set for update requests
    NMHDR* notify = nullptr;   // set for WM_NOTIFY notifications
    LRESULT* result = nullptr; // a notification handler's answer
    bool probeOnly = false;    // only ask whether a handler exists
};

class MessageMap {
public:
    enum class Kind { Command, Notify, Update, Message };
    using CommandFn = std::function<void(CCmdTarget&, UINT id, CommandExtra&)>;
    using MessageFn = std::function<LRESULT(CCmdTarget&, WPARAM, LPARAM)>;

    struct Entry {
        Kind kind = Kind::Command;
        UINT firstId = 0;  // message number for Kind::Message
        UINT lastId = 0;
        int code = 0;      // notification code; 0 for plain commands
        CommandFn command;
        MessageFn message;
    };

    explicit MessageMap(const MessageMap* base = nullptr) : base_(base) {}
    // A copy takes the entries; its index is made again when first asked.
    MessageMap(const MessageMap& other) : base_(other.base_), entries_(other.entries_) {}
    MessageMap& operator=(const MessageMap&) = delete;

    // The first entry of this table or its bases that handles the request.
    const Entry* FindCommand(Kind kind, UINT id, int code) const;
    const Entry* FindMessage(UINT message) const;

    void Add(Entry entry);

private:
    // Where the entries of one table are found without a walk over all of
    // them: the command ribbon asks every command's update on each refresh.
    struct Key {
        Kind kind;
        UINT id;
        int code;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Index {
        std::unordered_map<Key, std::size_t, KeyHash> single;  // first entry of one id
        std::vector<std::size_t> ranges;                        // entries of several ids, in order
    };
    const Entry* FindOwn(Kind kind, UINT id, int code) const;
    const Index& OwnIndex() const;

    const MessageMap* base_;
    std::vector<Entry> entries_;
    mutable std::mutex indexMutex_;
    mutable std::unique_ptr<const Index> index_;
};

// Builder of the table of class T; handlers may be members of T or of its bases.
template <class T>
class MessageMapOf : public MessageMap {
public:
    explicit MessageMapOf(const MessageMap& base) : MessageMap(&base) {}

    // A menu or toolbar command, or a button click (BN_CLICKED).
    template <class U>
    MessageMapOf& Command(UINT id, void (U::*fn)())
    {
        return AddCommand(Kind::Command, id, id, 0,
            [fn](CCmdTarget& t, UINT, CommandExtra&) { (Self(t).*fn)(); });
    }
    template <class U>
    MessageMapOf& CommandRange(UINT first, UINT last, void (U::*fn)(UINT))
    {
        return AddCommand(Kind::Command, first, last, 0,
            [fn](CCmdTarget& t, UINT id, CommandExtra&) { (Self(t).*fn)(id); });
    }
    // Commands of a list of ids that one handler takes.
    template <class U>
    MessageMapOf& CommandSet(std::span<const UINT> ids, void (U::*fn)(UINT))
    {
        for (const UINT id : ids)
            CommandRange(id, id, fn);
        return *this;
    }
    // A control notification sent with WM_COMMAND (EN_CHANGE, CBN_SELCHANGE, ...).
    template <class U>
    MessageMapOf& Control(UINT id, int code, void (U::*fn)())
    {
        return AddCommand(Kind::Command, id, id, code,
            [fn](CCmdTarget& t, UINT, CommandExtra&) { (Self(t).*fn)(); });
    }
    template <class U>
    MessageMapOf& ControlRange(UINT first, UINT last, int code, void (U::*fn)(UINT))
    {
        return AddCommand(Kind::Command, first, last, code,
            [fn](CCmdTarget& t, UINT id, CommandExtra&) { (Self(t).*fn)(id); });
    }
    // A notification sent with WM_NOTIFY (UDN_DELTAPOS, LVN_KEYDOWN, ...).
    template <class U>
    MessageMapOf& Notify(UINT id, int code, void (U::*fn)(NMHDR&, LRESULT&))
    {
        return AddCommand(Kind::Notify, id, id, code,
            [fn](CCmdTarget& t, UINT, CommandExtra& x) { (Self(t).*fn)(*x.notify, *x.result); });
    }
    template <class U>
    MessageMapOf& NotifyRange(UINT first, UINT last, int code, void (U::*fn)(UINT, NMHDR&, LRESULT&))
    {
        return AddCommand(Kind::Notify, first, last, code,
            [fn](CCmdTarget& t, UINT id, CommandExtra& x) { (Self(t).*fn)(id, *x.notify, *x.result); });
    }
    // The update handler that decides enabled/checked/text of a command.
    template <class U>
    MessageMapOf& Update(UINT id, void (U::*fn)(CCmdUI&))
    {
        return AddCommand(Kind::Update, id, id, 0,
            [fn](CCmdTarget& t, UINT, CommandExtra& x) { (Self(t).*fn)(*x.cmdUI); });
    }
    template <class U>
    MessageMapOf& UpdateRange(UINT first, UINT last, void (U::*fn)(CCmdUI&))
    {
        return AddCommand(Kind::Update, first, last, 0,
            [fn](CCmdTarget& t, UINT, CommandExtra& x) { (Self(t).*fn)(*x.cmdUI); });
    }
    template <class U>
    MessageMapOf& UpdateSet(std::span<const UINT> ids, void (U::*fn)(CCmdUI&))
    {
        for (const UINT id : ids)
            UpdateRange(id, id, fn);
        return *this;
    }
    // A handler of `part`, a member object of the class that holds one of
    // its parts of the work: a member function of the part, or a function
    // or lambda taking the part, so that a part's command can be added
    // beside its body without a line in the part's header.
    template <class P, class F>
        requires std::invocable<const F&, P&>
    MessageMapOf& Command(UINT id, P T::*part, F fn)
    {
        return AddCommand(Kind::Command, id, id, 0,
            [part, fn](CCmdTarget& t, UINT, CommandExtra&) { std::invoke(fn, Self(t).*part); });
    }
    template <class P, class F>
        requires std::invocable<const F&, P&, CCmdUI&>
    MessageMapOf& Update(UINT id, P T::*part, F fn)
    {
        return AddCommand(Kind::Update, id, id, 0,
            [part, fn](CCmdTarget& t, UINT, CommandExtra& x) { std::invoke(fn, Self(t).*part, *x.cmdUI); });
    }
    template <class P, class F>
        requires std::invocable<const F&, P&, UINT>
    MessageMapOf& CommandRange(UINT first, UINT last, P T::*part, F fn)
    {
        return AddCommand(Kind::Command, first, last, 0,
            [part, fn](CCmdTarget& t, UINT id, CommandExtra&) { std::invoke(fn, Self(t).*part, id); });
    }
    template <class P, class F>
        requires std::invocable<const F&, P&, CCmdUI&>
    MessageMapOf& UpdateRange(UINT first, UINT last, P T::*part, F fn)
    {
        return AddCommand(Kind::Update, first, last, 0,
            [part, fn](CCmdTarget& t, UINT, CommandExtra& x) { std::invoke(fn, Self(t).*part, *x.cmdUI); });
    }
    template <class P, class F>
        requires std::invocable<const F&, P&, WPARAM, LPARAM>
    MessageMapOf& Message(UINT message, P T::*part, F fn)
    {
        Entry e;
        e.kind = Kind::Message;
        e.firstId = e.lastId = message;
        e.message = [part, fn](CCmdTarget& t, WPARAM w, LPARAM l) -> LRESULT {
            return std::invoke(fn, Self(t).*part, w, l);
        };
        Add(std::move(e));
        return *this;
    }
    // A command of the class itself whose handler is a function or lambda
    // taking the class, kept beside the row that names it.
    template <class F>
        requires(!std::is_member_function_pointer_v<F> && std::invocable<const F&, T&>)
    MessageMapOf& Command(UINT id, F fn)
    {
        return AddCommand(Kind::Command, id, id, 0,
            [fn](CCmdTarget& t, UINT, CommandExtra&) { std::invoke(fn, Self(t)); });
    }
    template <class F>
        requires(!std::is_member_function_pointer_v<F> && std::invocable<const F&, T&, CCmdUI&>)
    MessageMapOf& Update(UINT id, F fn)
    {
        return AddCommand(Kind::Update, id, id, 0,
            [fn](CCmdTarget& t, UINT, CommandExtra& x) { std::invoke(fn, Self(t), *x.cmdUI); });
    }
    // Any window message, private (WM_USER + n) and registered ones included.
    template <class U>
    MessageMapOf& Message(UINT message, LRESULT (U::*fn)(WPARAM, LPARAM))
    {
        static_assert(std::is_base_of_v<U, T>);
        Entry e;
        e.kind = Kind::Message;
        e.firstId = e.lastId = message;
        e.message = [fn](CCmdTarget& t, WPARAM w, LPARAM l) { return (Self(t).*fn)(w, l); };
        Add(std::move(e));
        return *this;
    }

private:
    static T& Self(CCmdTarget& target) { return static_cast<T&>(target); }

    MessageMapOf& AddCommand(Kind kind, UINT first, UINT last, int code, CommandFn fn)
    {
        Entry e;
        e.kind = kind;
        e.firstId = first;
        e.lastId = last;
        e.code = code;
        e.command = std::move(fn);
        Add(std::move(e));
        return *this;
    }
};
