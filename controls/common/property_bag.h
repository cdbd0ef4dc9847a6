#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace controls {

// The saved properties of a control, as its host form keeps them: a value equal to its default
// is not written, and reading a missing key gives the default. Keys compare without regard to
// case. A local stand-in until the form runtime's property bag is in place.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) const
    {
        const auto it = values_.find(key.toLower());
        return it == values_.end() ? defaultValue : it.value();
    }
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue)
    {
        if (value == defaultValue)
            values_.remove(key.toLower());
        else
            values_.insert(key.toLower(), value);
    }
    bool contains(const QString& key) const { return values_.contains(key.toLower()); }
    int size() const { return int(values_.size()); }
    void clear() { values_.clear(); }

private:
    QVariantMap values_;
};

} // namespace controls
