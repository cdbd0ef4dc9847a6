#pragma once

#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_tree.h"
#include "platform/forms/form.h"
#include "tests/main/profiles/profile_fixture.h"

namespace tavrin_test {

// Tavrin started on the profile "Anna" whose favorites are the given lines, with the
// favorites list filled.
struct FavoritesHarness : ProfileHarness {
    explicit FavoritesHarness(const QStringList& favorites = {}, bool load = true)
    {
        writeList({QStringLiteral("Anna^x")});
        writeProfile(QStringLiteral("Anna"), {}, favorites);
        if (load)
            start();
    }
    void start()
    {
        startAndHandOver();
        ticks(2);
        tavrin::LoadFavoritesTree(main());
    }
    QString file() const { return tavrin::UserProfileFile(d, QStringLiteral("Anna")); }
    QStringList lines() const { return tavrin::favorites::ReadFavoriteLines(file()); }
    forms::TreeView& tree() { return main().TreeView1(0); }
    bool has(const QString& key) { return tree().Nodes().Exists(key); }
    forms::Node& node(const QString& key) { return tree().Nodes(key); }
    void select(const QString& key) { tree().setSelectedItem(&tree().Nodes(key)); }
    // The header lines as the file holds them now.
    QStringList header() const { return vb::readLines(file()).value_or(QStringList()).mid(0, 51); }
};

} // namespace tavrin_test
