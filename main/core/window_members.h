#pragma once

// A window's own state kept as a windowless member of the window (made on first use, gone with
// the window), found again by its window without searching the window's controls.

#include <QString>
#include <unordered_map>

#include "platform/forms/control.h"

namespace tavrin {

template <class Member>
class WindowMembers {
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
    template <class Window>
    static Member& of(Window& window, const QString& name)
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

} // namespace tavrin
