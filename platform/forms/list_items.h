#pragma once

#include <QString>
#include <Qt>

#include "platform/forms/control.h"

// What the list box and the combo box share about their items.
namespace forms::detail {

// Where an item keeps its ItemData.
inline constexpr int kItemDataRole = Qt::UserRole + 1;

// Throws Error 5 unless index names an item of a list of count (RemoveItem).
inline void checkItemToRemove(int index, int count)
{
    if (index < 0 || index >= count)
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
}

// Throws Error 381 unless index names an item of a list of count (List, ItemData).
inline void checkItemIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw Error(381, QStringLiteral("Invalid property array index"));
}

// Where AddItem(item, index) puts an item in a list of count items, textAt(i) the text of item
// i: at index, or at the end for a negative index; a sorted list puts an item added without an
// index after the items whose text comes before it or equals it, without regard to case (as the
// system's lists compare). Throws Error 5 for an index past the end.
template <class TextAt>
int addItemPosition(int count, int index, bool sorted, const QString& item, TextAt textAt)
{
    if (index > count)
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    if (index >= 0)
        return index;
    if (!sorted)
        return count;
    int at = 0;
    while (at < count && QString::compare(textAt(at), item, Qt::CaseInsensitive) <= 0)
        ++at;
    return at;
}

} // namespace forms::detail
