#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/forms/keyed_collection.h"
#include "tests/support/qstring_print.h"

using forms::Error;

namespace {

struct Thing {
    QString key_;
    QString Key() const { return key_; }
};

// The smallest collection on the template: it records what the template asks of it.
class Things : public forms::KeyedCollection<Things, Thing> {
public:
    Thing& Add(int index = 0, const QString& key = QString())
    {
        const int pos = insertPosition(index);
        checkNewKey(key);
        auto t = std::make_unique<Thing>();
        t->key_ = key;
        return insertAt(pos, std::move(t));
    }
    QStringList keys() const
    {
        QStringList out;
        for (int i = 1; i <= Count(); ++i)
            out << Item(i).Key();
        return out;
    }
    int positionOf(const Thing& t) const { return position(&t); }

    std::vector<int> removedAt;
    int clears = 0;

private:
    friend KeyedCollection;
    void removeAt(int pos)
    {
        removedAt.push_back(pos);
        eraseAt(pos);
    }
    void clearAll()
    {
        ++clears;
        clearElements();
    }
};

int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

TEST(KeyedCollection, AddPutsElementsBeforeTheIndexOrAtTheEnd)
{
    Things c;
    c.Add(0, "b");
    c.Add(1, "a");             // before the first
    c.Add(c.Count() + 1, "d"); // one past the end: at the end
    c.Add(3, "c");             // before "d"
    c.Add(0, QString());       // keys are optional...
    c.Add(0, QString());       // ...and empty ones never clash
    EXPECT_EQ(c.keys(), (QStringList{"a", "b", "c", "d", "", ""}));
    EXPECT_EQ(c.positionOf(c.Item("c")), 2);
}

TEST(KeyedCollection, FailedAddsThrowTheCollectionErrorsAndChangeNothing)
{
    Things c;
    c.Add(0, "a");
    struct Case {
        int index;
        const char* key;
        int error;
    } cases[] = {
        {-1, "x", forms::ccErrIndexOutOfBounds},
        {3, "x", forms::ccErrIndexOutOfBounds}, // Count() + 2
        {0, "a", forms::ccErrKeyNotUnique},
        {0, "12", forms::ccErrInvalidKey},
        {0, " 3.5 ", forms::ccErrInvalidKey},
        {5, "a", forms::ccErrIndexOutOfBounds}, // the index is checked first
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(errorNumber([&] { c.Add(k.index, k.key); }), k.error);
        EXPECT_EQ(c.keys(), QStringList{"a"});
    }
    EXPECT_EQ(c.find("x"), nullptr);
}

TEST(KeyedCollection, ItemByIndexOrKeyAndItsErrors)
{
    Things c;
    Thing& a = c.Add(0, "a");
    Thing& b = c.Add(0, "b");
    EXPECT_EQ(&c.Item(1), &a);
    EXPECT_EQ(&c(2), &b);
    EXPECT_EQ(&c("b"), &b);
    EXPECT_EQ(c.find("a"), &a);
    EXPECT_EQ(c.find(""), nullptr);
    EXPECT_EQ(c.find("A"), nullptr); // keys are case-sensitive
    EXPECT_EQ(errorNumber([&] { c.Item(0); }), forms::ccErrIndexOutOfBounds);
    EXPECT_EQ(errorNumber([&] { c.Item(3); }), forms::ccErrIndexOutOfBounds);
    EXPECT_EQ(errorNumber([&] { c.Item("z"); }), forms::ccErrElementNotFound);
    EXPECT_EQ(errorNumber([&] { c.Item(""); }), forms::ccErrElementNotFound);
}

TEST(KeyedCollection, RemoveHandsTheCheckedPlaceToTheCollectionAndFreesTheKey)
{
    Things c;
    c.Add(0, "a");
    c.Add(0, "b");
    c.Add(0, "c");
    c.Remove(2);
    c.Remove("c");
    EXPECT_EQ(c.removedAt, (std::vector<int>{1, 1}));
    EXPECT_EQ(c.keys(), QStringList{"a"});
    EXPECT_EQ(c.find("b"), nullptr);

    // Nothing is asked of the collection for an element that is not there.
    EXPECT_EQ(errorNumber([&] { c.Remove(0); }), forms::ccErrIndexOutOfBounds);
    EXPECT_EQ(errorNumber([&] { c.Remove(2); }), forms::ccErrIndexOutOfBounds);
    EXPECT_EQ(errorNumber([&] { c.Remove("b"); }), forms::ccErrElementNotFound);
    EXPECT_EQ(c.removedAt.size(), 2u);

    // A removed element's key can be used again.
    c.Add(0, "b");
    EXPECT_EQ(c.keys(), (QStringList{"a", "b"}));
}

TEST(KeyedCollection, ClearEmptiesTheCollectionAndFreesEveryKey)
{
    Things c;
    c.Add(0, "a");
    c.Add(0, "b");
    c.Clear();
    EXPECT_EQ(c.clears, 1);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.find("a"), nullptr);
    c.Add(0, "a");
    c.Add(0, "b");
    EXPECT_EQ(c.keys(), (QStringList{"a", "b"}));
}
