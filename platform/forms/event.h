#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace forms {

using ConnectionId = std::uint64_t;

class ControlBase;
class Form;

namespace detail {
// How many event emissions are running right now. Controls unloaded inside a handler are only
// destroyed when this is 0, so a handler can unload the form whose button it serves.
inline int g_emitDepth = 0;

// Writes a handler's exception to stderr and records it in the trace of swallowed failures
// (platform/vb/error.h), where a programming error fails the running unit test.
void reportHandlerException(std::exception_ptr e) noexcept;

// The handler trace (handler_trace.h): -1 until the environment has been read, then 0 or 1.
inline int g_handlerTrace = -1;
bool readHandlerTraceSetting();
inline bool handlerTraceOn()
{
    return g_handlerTrace > 0 || (g_handlerTrace < 0 && readHandlerTraceSetting());
}
// Writes the trace line of one raise of event `name` of a control or of a form.
void traceHandledEvent(const ControlBase* control, const Form* form, const char* name) noexcept;
} // namespace detail

// A small multicast event, the public face of every VB event of a form or control:
//   Command1->Click.connect([this] { ... });
// Handlers run in the order they were connected. A handler connected or disconnected while the
// event is being raised takes effect from the next raise (a disconnected one does not run).
// No exception leaves raise(): each handler's exception is written to stderr and recorded as a
// swallowed failure, and the next handler runs.
// Cancelable events pass a reference (bool& Cancel, int& KeyCode) that a handler may change.
template <class... Args> class Event {
public:
    Event() = default;
    // An event of a control or of a form under its own name: with the handler trace on, each
    // raise that reaches a handler writes a line naming the form, the control and the event.
    Event(ControlBase* owner, const char* name) : control_(owner), name_(name) {}
    Event(Form* owner, const char* name) : form_(owner), name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ConnectionId connect(std::function<void(Args...)> fn)
    {
        const ConnectionId id = ++lastId_;
        slots_.push_back(std::make_shared<Slot>(Slot{id, std::move(fn), true}));
        return id;
    }
    // Connects fn ahead of every handler connected so far: it runs first.
    ConnectionId connectFirst(std::function<void(Args...)> fn)
    {
        const ConnectionId id = ++lastId_;
        slots_.insert(slots_.begin(), std::make_shared<Slot>(Slot{id, std::move(fn), true}));
        return id;
    }
    bool disconnect(ConnectionId id)
    {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    void disconnectAll()
    {
        for (auto& s : slots_)
            s->alive = false;
        slots_.clear();
    }
    bool hasHandlers() const { return !slots_.empty(); }
    std::size_t handlerCount() const { return slots_.size(); }

    void raise(Args... args)
    {
        if (slots_.empty())
            return;
        // Named before any handler runs: a handler may unload the control.
        if (name_ && detail::handlerTraceOn())
            detail::traceHandledEvent(control_, form_, name_);
        // A copy, so handlers may connect, disconnect or raise the event again.
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        ++detail::g_emitDepth;
        for (const auto& s : snapshot) {
            if (!s->alive)
                continue;
            try {
                s->fn(args...);
            } catch (...) {
                detail::reportHandlerException(std::current_exception());
            }
        }
        --detail::g_emitDepth;
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Slot {
        ConnectionId id;
        std::function<void(Args...)> fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    ConnectionId lastId_ = 0;
    // Whose event this is, for the handler trace; none for an event without a name.
    ControlBase* control_ = nullptr;
    Form* form_ = nullptr;
    const char* name_ = nullptr;
};

} // namespace forms
