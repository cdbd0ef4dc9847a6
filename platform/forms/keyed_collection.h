#pragma once

#include <QHash>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/forms/collection_keys.h"

namespace forms {

// What the collections of the common controls (columns, list items, nodes, buttons, button
// menus, tabs, bands, panels) share: they own their elements in 1-based order, find them by
// index or by key, and throw the same errors for a bad index or an unknown or taken key.
//
// Derived (the collection itself, CRTP) adds its own Add, which checks the index with
// insertPosition and the key with checkNewKey before it changes anything, then puts the new
// element in with insertAt. It also says what taking elements out means for its control:
//   void removeAt(int pos); // 0-based, already checked; calls eraseAt(pos) or does its own
//   void clearAll();        // calls clearElements()
// Keys never change once an element is in, so the key table always matches the elements.
template <class Derived, class T> class KeyedCollection {
public:
    int Count() const { return int(elements_.size()); }
    // 1-based; throws forms::Error 35600 "Index out of bounds".
    T& Item(int index) const { return *elements_[std::size_t(checkedPosition(index))]; }
    // Throws forms::Error 35601 "Element not found".
    T& Item(const QString& key) const
    {
        T* e = find(key);
        if (!e)
            throw elementNotFoundError();
        return *e;
    }
    T& operator()(int index) const { return Item(index); }
    T& operator()(const QString& key) const { return Item(key); }
    // nullptr for an empty key or one no element has.
    T* find(const QString& key) const { return key.isEmpty() ? nullptr : keys_.value(key); }

    // Throw as Item does; nothing changes then.
    void Remove(int index) { self().removeAt(checkedPosition(index)); }
    void Remove(const QString& key) { self().removeAt(position(&Item(key))); }
    void Clear() { self().clearAll(); }

protected:
    KeyedCollection() = default;
    ~KeyedCollection() = default;
    KeyedCollection(const KeyedCollection&) = delete;
    KeyedCollection& operator=(const KeyedCollection&) = delete;

    // The 0-based place where Add(index) puts an element: before the 1-based index, or at the
    // end for 0 (and for Count() + 1). Throws 35600 for anything else.
    int insertPosition(int index) const
    {
        if (index < 0 || index > Count() + 1)
            throw indexOutOfBoundsError();
        return index == 0 ? Count() : index - 1;
    }
    // The 0-based place of the 1-based index; throws 35600 when there is no such element.
    int checkedPosition(int index) const
    {
        if (index < 1 || index > Count())
            throw indexOutOfBoundsError();
        return index - 1;
    }
    // Throws 35603 for a numeric key and 35602 for a taken one; empty keys are always allowed.
    void checkNewKey(const QString& key) const
    {
        forms::checkNewKey(key, [this](const QString& k) { return keys_.contains(k); });
    }
    // 0-based; -1 for an element not in this collection.
    int position(const T* e) const
    {
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            if (elements_[i].get() == e)
                return int(i);
        }
        return -1;
    }
    T& insertAt(int pos, std::unique_ptr<T> element)
    {
        T& e = *element;
        elements_.insert(elements_.begin() + pos, std::move(element));
        if (!e.Key().isEmpty())
            keys_.insert(e.Key(), &e);
        return e;
    }
    void eraseAt(int pos)
    {
        keys_.remove(elements_[std::size_t(pos)]->Key());
        elements_.erase(elements_.begin() + pos);
    }
    void clearElements()
    {
        keys_.clear();
        elements_.clear();
    }

    std::vector<std::unique_ptr<T>> elements_;
    QHash<QString, T*> keys_;

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

} // namespace forms
