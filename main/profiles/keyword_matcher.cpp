/*
 * Finds which of many keywords occur in a text in one pass and reports the lowest list index among
 * them, using an Aho-Corasick automaton. The constructor builds the trie, then the root's lookup
 * table, then the failure links, each step needing the one before. firstFound feeds the text
 * through step, which follows child edges and falls back along failure links. Characters are
 * compared exactly, so a caller who wants case ignored must fold both sides first.
 */
#include "main/profiles/keyword_matcher.h"

#include <algorithm>
#include <deque>

namespace tavrin {

KeywordMatcher::KeywordMatcher(const QStringList& keywords)
{
    nodes_.emplace_back();
    for (int k = 0; k < keywords.size(); ++k) {
        const QString& word = keywords[k];
        // Skipped words still use up their index, so results refer to the caller's list as given.
        if (word.isEmpty())
            continue;
        int state = 0;
        for (const QChar qc : word) {
            const char16_t c = qc.unicode();
            int to = child(state, c);
            if (to < 0) {
                to = int(nodes_.size());
                nodes_.emplace_back();
                // Taken only after emplace_back, which may move the nodes and would leave an
                // earlier reference dangling. The edges stay sorted because child searches them by
                // halves.
                auto& edges = nodes_[std::size_t(state)].next;
                edges.insert(
                    std::lower_bound(edges.begin(), edges.end(), std::pair<char16_t, int>(c, -1)),
                    {c, to});
            }
            state = to;
        }
        int& best = nodes_[std::size_t(state)].best;
        if (best < 0 || k < best)
            best = k;
    }
    // Must wait until the trie is complete: child uses this table for the root as soon as it is
    // not empty, and would miss edges added later.
    rootNext_.assign(0x10000, -1);
    for (const auto& [c, to] : nodes_[0].next)
        rootNext_[c] = to;
    // Failure links breadth first; each node inherits the best keyword of its failure state.
    std::deque<int> queue;
    for (const auto& [c, to] : nodes_[0].next) {
        nodes_[std::size_t(to)].fail = 0;
        queue.push_back(to);
    }
    // Breadth first matters: a failure state is shorter than the node it serves, so its link and
    // best are already final. With the keywords "he" (0) and "she" (1), the node for "she" falls
    // back to "he" and its best drops from 1 to 0.
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        for (const auto& [c, to] : nodes_[std::size_t(s)].next) {
            int f = nodes_[std::size_t(s)].fail;
            while (f != 0 && child(f, c) < 0)
                f = nodes_[std::size_t(f)].fail;
            int target = child(f, c);
            if (target < 0 || target == to)
                target = 0;
            Node& n = nodes_[std::size_t(to)];
            n.fail = target;
            const int inherited = nodes_[std::size_t(target)].best;
            if (inherited >= 0 && (n.best < 0 || inherited < n.best))
                n.best = inherited;
            queue.push_back(to);
        }
    }
}

int KeywordMatcher::child(int state, char16_t c) const
{
    if (state == 0 && !rootNext_.empty())
        return rootNext_[c];
    const auto& edges = nodes_[std::size_t(state)].next;
    const auto it = std::lower_bound(edges.begin(), edges.end(), std::pair<char16_t, int>(c, -1));
    return it != edges.end() && it->first == c ? it->second : -1;
}

// Ends because each failure link leads to a shorter state, and the root answers 0 when it has no
// edge for the character.
int KeywordMatcher::step(int state, char16_t c) const
{
    while (true) {
        const int to = child(state, c);
        if (to >= 0)
            return to;
        if (state == 0)
            return 0;
        state = nodes_[std::size_t(state)].fail;
    }
}

// The lowest index wins, not the earliest position, so the scan goes on after a hit and stops
// early only at index 0, which nothing can beat. Without usable keywords only the root exists and
// there is no result.
std::optional<int> KeywordMatcher::firstFound(const QString& text) const
{
    if (nodes_.size() <= 1)
        return std::nullopt;
    int best = -1;
    int state = 0;
    for (const QChar qc : text) {
        state = step(state, qc.unicode());
        const int here = nodes_[std::size_t(state)].best;
        if (here >= 0 && (best < 0 || here < best)) {
            best = here;
            if (best == 0)
                break;
        }
    }
    return best < 0 ? std::nullopt : std::optional<int>(best);
}

} // namespace tavrin
