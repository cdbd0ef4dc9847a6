#pragma once

#include <QString>

#include "platform/forms/control.h"

namespace forms {

// Error numbers of the collections of the common controls (tabs, nodes, list items, buttons,
// panels, bands).
enum : int {
    ccErrIndexOutOfBounds = 35600,
    ccErrElementNotFound = 35601,
    ccErrKeyNotUnique = 35602,
    ccErrInvalidKey = 35603,
};

// The errors the collections throw (forms::Error, trapped by Event::raise like every runtime
// error the programs ignore).
Error keyNotUniqueError();     // 35602 "Key is not unique in collection"
Error elementNotFoundError();  // 35601 "Element not found"
Error indexOutOfBoundsError(); // 35600 "Index out of bounds"
Error invalidKeyError();       // 35603 "Invalid key"

// Keys that read as numbers are refused, so that a key is never taken for an index.
bool isNumericKey(const QString& key);

// Checks a new key against a collection: throws invalidKeyError for a numeric key and
// keyNotUniqueError when exists(key) says it is taken. Empty keys are always allowed.
template <class ExistsFn> void checkNewKey(const QString& key, ExistsFn exists)
{
    if (key.isEmpty())
        return;
    if (isNumericKey(key))
        throw invalidKeyError();
    if (exists(key))
        throw keyNotUniqueError();
}

} // namespace forms
