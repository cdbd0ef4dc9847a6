#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

template <class T> class ControlArray;

namespace detail {

template <class M> struct MemberOf;
template <class C, class V> struct MemberOf<V C::*> {
    using type = V;
};

template <class E> struct WithIndex;
template <class... A> struct WithIndex<Event<A...>> {
    using type = Event<int, A...>;
    static void forward(Event<A...>& from, Event<int, A...>& to, int index, bool first)
    {
        auto fn = [&to, index](A... args) { to.raise(index, args...); };
        if (first)
            from.connectFirst(fn);
        else
            from.connect(fn);
    }
};

// The events of a control array, each with the element's Index first.
//
// An element's event reaches its array event through a handler of the element's event. Most
// array events of a form never get a handler (a browser window's arrays hold some 2,600 element
// events), so a forward is connected at the element's load only when the array event has had a
// handler by then, or when the element's event has handlers already (the
// forward then runs after them). Otherwise it is connected once the array event gets its first
// handler, ahead of the element's handlers connected since: where it would have stood had it
// been connected at the load. Either way the element's handlers and the array's run in the
// order they always did.
template <class T> class ArrayEventsBase {
public:
    // wire(element, index, late): connects the forward of one event and returns true, or, not
    // late and not needed yet, leaves it for later and returns false.
    using Wirer = std::function<bool(T&, int, bool)>;

    void wireElement(T& element, int index)
    {
        std::uint32_t later = 0;
        for (std::size_t k = 0; k < wirers_.size(); ++k)
            if (!wirers_[k](element, index, false))
                later |= std::uint32_t(1) << k;
        if (later)
            unwired_.push_back(Unwired{&element, index, later});
    }
    // The element is going: nothing is left to connect for it.
    void forgetElement(const T* element)
    {
        std::erase_if(unwired_, [element](const Unwired& u) { return u.element == element; });
    }
    void forgetElements() { unwired_.clear(); }

    // Event k of the array.
    std::size_t addWirer(Wirer w)
    {
        wirers_.push_back(std::move(w));
        return wirers_.size() - 1;
    }
    // Event k of the array got its first handler: the forwards left for later are connected.
    void wireLeftOvers(std::size_t k)
    {
        if (k >= kMaxLater)
            return;
        const std::uint32_t bit = std::uint32_t(1) << k;
        for (Unwired& u : unwired_)
            if (u.later & bit) {
                u.later &= ~bit;
                wirers_[k](*u.element, u.index, true);
            }
        std::erase_if(unwired_, [](const Unwired& u) { return u.later == 0; });
    }
    // Only the first events of a kind can be left for later (a kind has fewer than this).
    static constexpr std::size_t kMaxLater = 32;

private:
    struct Unwired {
        T* element;
        int index;
        std::uint32_t later; // bit k: event k's forward is not connected yet
    };
    std::vector<Wirer> wirers_;
    std::vector<Unwired> unwired_;
};

} // namespace detail

// An element event whose having a handler changes what the element does itself: its forward
// is connected at the load, as it always was.
template <auto Member> struct ForwardedAtLoad : std::false_type {
};

// One event of a control array: element event Member, raised with the element's Index first.
template <class T, auto Member>
class IndexedEvent
    : public detail::WithIndex<typename detail::MemberOf<decltype(Member)>::type>::type {
    using Traits = detail::WithIndex<typename detail::MemberOf<decltype(Member)>::type>;
    using Base = typename Traits::type;

public:
    explicit IndexedEvent(detail::ArrayEventsBase<T>* owner) : owner_(owner)
    {
        slot_ = owner->addWirer([this](T& element, int index, bool late) {
            auto& from = element.*Member;
            if (!late && !handled_ && !from.hasHandlers() && !ForwardedAtLoad<Member>::value &&
                slot_ < detail::ArrayEventsBase<T>::kMaxLater)
                return false;
            Traits::forward(from, *this, index, late);
            return true;
        });
    }
    template <class F> ConnectionId connect(F&& fn)
    {
        const ConnectionId id = Base::connect(std::forward<F>(fn));
        if (!handled_) {
            handled_ = true;
            owner_->wireLeftOvers(slot_);
        }
        return id;
    }

private:
    detail::ArrayEventsBase<T>* owner_;
    std::size_t slot_ = 0;
    bool handled_ = false; // has had a handler: every element's forward is connected
};

#define FORMS_INDEXED_EVENT(T, E)                                                                  \
    ::forms::IndexedEvent<T, &T::E> E                                                              \
    {                                                                                              \
        this                                                                                       \
    }

// The array events of a kind. Every visual kind gets the common control events; a kind with
// events of its own specializes ArrayEvents<Kind> (deriving from ControlArrayEvents<Kind>) and
// lists them with FORMS_INDEXED_EVENT.
template <class T> struct ControlArrayEvents : detail::ArrayEventsBase<T> {
    FORMS_INDEXED_EVENT(T, Click);
    FORMS_INDEXED_EVENT(T, DblClick);
    FORMS_INDEXED_EVENT(T, MouseDown);
    FORMS_INDEXED_EVENT(T, MouseMove);
    FORMS_INDEXED_EVENT(T, MouseUp);
    FORMS_INDEXED_EVENT(T, KeyDown);
    FORMS_INDEXED_EVENT(T, KeyPress);
    FORMS_INDEXED_EVENT(T, KeyUp);
    FORMS_INDEXED_EVENT(T, GotFocus);
    FORMS_INDEXED_EVENT(T, LostFocus);
    FORMS_INDEXED_EVENT(T, OLEDragDrop);
};

template <class T, class Enable = void> struct ArrayEvents : detail::ArrayEventsBase<T> {
};

template <class T>
struct ArrayEvents<T, std::enable_if_t<std::is_base_of_v<Control, T>>> : ControlArrayEvents<T> {
};

// A control array: elements reached by the index the program uses (sparse, any start), loaded
// and unloaded at run time. Array events carry the Index first:
//   Command29(i).setCaption("x");
//   Command29.Click.connect([this](int Index) { ... });
//   Command29.Load(5);    // false, and nothing changes, when 5 exists already
//   Command29.Unload(5);
// Elements made while the form loads (in design()) are its design-time elements: they cannot be
// unloaded, only the form can. A run-time element copies the design-time properties of the
// lowest element and starts invisible.
template <class T> class ControlArray final : public ArrayEvents<T>, public detail::MemberSlot {
public:
    ControlArray(ControlHost* host, const char* name)
        : MemberSlot(host), host_(host), name_(QString::fromUtf8(name))
    {
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // The element; loads the form first. Throws Error 340 when the element does not exist.
    T& operator()(int index) { return at(index); }
    T& at(int index)
    {
        if (!loaded_)
            host_->ensureLoaded();
        auto it = elements_.find(index);
        if (it == elements_.end())
            throw Error(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return *it->second.control;
    }
    // The element or nullptr, without loading the form.
    T* find(int index) const
    {
        auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second.control;
    }
    bool Exists(int index) const { return elements_.count(index) != 0; }

    // Load Name(index): false when the index is taken (nothing changes) or negative.
    bool Load(int index)
    {
        if (!loaded_)
            host_->ensureLoaded();
        if (index < 0 || index > 32767 || elements_.count(index))
            return false;
        T& c = host_->template add<T>(name_);
        c.setIndex(index);
        const bool designTime = designing();
        if (!designTime && !elements_.empty()) {
            c.copyDesignFrom(*elements_.begin()->second.control);
            if constexpr (std::is_base_of_v<Control, T>)
                c.setVisible(false);
        }
        elements_[index] = Element{&c, designTime};
        this->wireElement(c, index);
        return true;
    }
    // Unload Name(index): false for a missing or design-time element.
    bool Unload(int index)
    {
        auto it = elements_.find(index);
        if (it == elements_.end() || it->second.designTime)
            return false;
        T* c = it->second.control;
        elements_.erase(it);
        this->forgetElement(c);
        detail::retire(host_->release(c));
        return true;
    }

    // Count, LBound and UBound of the loaded elements (LBound 0 and UBound -1 when there are
    // none); like every access they load the form.
    int Count() const
    {
        host_->ensureLoaded();
        return int(elements_.size());
    }
    int LBound() const
    {
        host_->ensureLoaded();
        return elements_.empty() ? 0 : elements_.begin()->first;
    }
    int UBound() const
    {
        host_->ensureLoaded();
        return elements_.empty() ? -1 : elements_.rbegin()->first;
    }
    std::vector<int> indexes() const
    {
        host_->ensureLoaded();
        std::vector<int> out;
        for (const auto& [i, e] : elements_)
            out.push_back(i);
        return out;
    }

    // Iterates the elements in index order: for (auto& b : Command29) ...
    class iterator {
    public:
        using Inner = typename std::map<int, typename ControlArray::Element>::iterator;
        explicit iterator(Inner it) : it_(it) {}
        T& operator*() const { return *it_->second.control; }
        T* operator->() const { return it_->second.control; }
        iterator& operator++()
        {
            ++it_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }

    private:
        Inner it_;
    };
    iterator begin()
    {
        if (!loaded_)
            host_->ensureLoaded();
        return iterator(elements_.begin());
    }
    iterator end() { return iterator(elements_.end()); }

    void createMember() override { loaded_ = true; }
    void destroyMember() override
    {
        loaded_ = false;
        elements_.clear(); // the host destroys the controls
        this->forgetElements();
    }

private:
    struct Element {
        T* control;
        bool designTime;
    };
    bool designing() const;

    ControlHost* host_;
    QString name_;
    std::map<int, Element> elements_;
    bool loaded_ = false;
};

template <class T> bool ControlArray<T>::designing() const
{
    return host_->isDesigning();
}

} // namespace forms
