#include "platform/forms/collection_keys.h"

namespace forms {

Error keyNotUniqueError()
{
    return Error(ccErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
}

Error elementNotFoundError()
{
    return Error(ccErrElementNotFound, QStringLiteral("Element not found"));
}

Error indexOutOfBoundsError()
{
    return Error(ccErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
}

Error invalidKeyError()
{
    return Error(ccErrInvalidKey, QStringLiteral("Invalid key"));
}

bool isNumericKey(const QString& key)
{
    bool ok = false;
    key.trimmed().toDouble(&ok);
    return ok;
}

} // namespace forms
