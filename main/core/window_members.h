#pragma once

// A window's own state kept as a windowless member of the window (made on first use, gone with
// the window), found again by its window without searching the window's controls.

#include <QString>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/forms/control.h"

namespace tavrin {

template <class Member> class WindowMembers {
public:
    // Called by the member's constructor and destructor.
    static void enter(const forms::ControlHost& host, Member* member) { all()[&host] = member; }
    static void leave(const Member* member)
    {
        for (auto it = all().begin(); it != all().end(); ++it)
            if (it->second == member) {
                all().erase(it);
                return;
            }
    }
    // The window's member, made under name at the first call.
    template <class Window> static Member& of(Window& window, const QString& name)
    {
        const forms::ControlHost& host = window;
        if (auto it = all().find(&host); it != all().end())
            return *it->second;
        return window.template add<Member>(name);
    }

private:
    static std::unordered_map<const forms::ControlHost*, Member*>& all()
    {
        static std::unordered_map<const forms::ControlHost*, Member*> members;
        return members;
    }
};

// The variables of a window that only one subsystem uses, kept by the window in one object per
// subsystem (its <folder>_window_vars.h) so that the window's class declares only what the
// subsystems share. Unlike a WindowMembers object, which is a control of the window and goes with
// its unload, each object lives as long as the window object: it is made at its first use, with
// the initial values the members always had, and keeps its values across unloads and loads as
// the window's own members do.
class WindowVariables {
public:
    template <class Vars> Vars& get()
    {
        const std::size_t i = slot<Vars>();
        if (i >= vars_.size())
            vars_.resize(i + 1);
        if (!vars_[i])
            vars_[i] = std::make_shared<Vars>();
        return *static_cast<Vars*>(vars_[i].get());
    }

private:
    static std::size_t nextSlot()
    {
        static std::size_t next = 0;
        return next++;
    }
    template <class Vars> static std::size_t slot()
    {
        static const std::size_t i = nextSlot();
        return i;
    }
    std::vector<std::shared_ptr<void>> vars_;
};

} // namespace tavrin
