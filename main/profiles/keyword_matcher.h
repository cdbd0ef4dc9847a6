#pragma once

// Finds which of many keywords occur in a long text in one pass over the text (an Aho-Corasick
// automaton), so that a thousand blocking keywords cost about as much as one against a large
// page.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

class KeywordMatcher {
public:
    // The keywords as given (compare them against text of the same letter case); empty ones
    // are never found.
    explicit KeywordMatcher(const QStringList& keywords);
    // The smallest index of a keyword that occurs in text, or nothing.
    std::optional<int> firstFound(const QString& text) const;

private:
    struct Node {
        std::vector<std::pair<char16_t, int>> next; // sorted by character
        int fail = 0;
        int best = -1; // smallest keyword index ending here or at a suffix state
    };
    int step(int state, char16_t c) const;
    int child(int state, char16_t c) const;
    std::vector<Node> nodes_;
    std::vector<int> rootNext_; // the root's moves for every UTF-16 unit (-1: stay at the root)
};

} // namespace tavrin
