/*
 * Measures how many records each entry of a choice set plays before the entries' ways come
 * together, and prints the result. The chapter is first turned into one graph of next records and
 * weights, which every choice set then reuses. For a set, the records that all its working entries
 * can reach are intersected into `shared`, and a shortest and a longest search run from each
 * entry, both stopping at shared records. Printing only reads these results, so it needs the same
 * script they were made from.
 */
#include "branches.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <queue>

#include "choice_entry.h"
#include "story/script_reader.h"
#include "story_flow.h"

namespace storycheck {
namespace {

using lovelines::script::parseInt32;

// The story's possible next records after `at`, by a tap, by itself or by a pick.
std::vector<int32_t> nextRecords(const ChapterScript& s, int32_t at) {
    const lovelines::DialogueLine& r = s.lines[static_cast<size_t>(at)];
    const std::string kind = kindOf(r);
    std::vector<int32_t> next;
    if (kind == "EndChapter") return next;
    if (kind == "Options") {
        for (const auto& entry : r.options) {
            // An entry that leads nowhere or starts past the last record adds no edge. If none is
            // left, the choice set itself ends the way.
            Pick p = afterPick(s, at, entry);
            if (p.then != Pick::Then::Nowhere && p.from < s.count()) next.push_back(p.from);
        }
        return next;
    }
    if (kind == "AutoJump") {
        // The target is a 0-based record index. Content that is no number, or lies outside the
        // chapter, falls through to the following record like a plain line.
        std::optional<int32_t> t = parseInt32(r.content);
        if (t && *t >= 0 && *t < s.count()) return {*t};
    }
    if (at + 1 < s.count()) next.push_back(at + 1);
    return next;
}

// Each record's next records and weight, worked out once: every choice set walks the whole
// chapter, so a long script would otherwise read each record again for each of them.
struct Ways {
    // Both vectors are indexed by record number, so they must grow together, one element per
    // record.
    std::vector<std::vector<int32_t>> next;
    std::vector<int> weight;  // AutoJump lines show nothing and count 0

    explicit Ways(const ChapterScript& s) {
        for (int32_t at = 0; at < s.count(); ++at) {
            next.push_back(nextRecords(s, at));
            weight.push_back(kindOf(s.lines[static_cast<size_t>(at)]) == "AutoJump" ? 0 : 1);
        }
    }
};

// Flags `from` itself and everything that can follow it. Records are flagged when pushed, not when
// popped, so none is queued twice and a loop in the story still ends.
std::vector<char> reachable(const Ways& w, int32_t from) {
    std::vector<char> seen(w.next.size(), 0);
    std::vector<int32_t> todo{from};
    seen[static_cast<size_t>(from)] = 1;
    while (!todo.empty()) {
        int32_t at = todo.back();
        todo.pop_back();
        for (int32_t n : w.next[static_cast<size_t>(at)])
            if (!seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = 1;
                todo.push_back(n);
            }
    }
    return seen;
}

// The shortest way from `e.from` through records not in `shared`: it ends where it steps onto a
// shared record, or at a record with nowhere to go.
void shortestWay(const Ways& w, const std::vector<char>& shared, EntryBranch& e) {
    // The entry starts on common ground and has nothing of its own; longestWay returns early on
    // the same test and leaves `most` at 0.
    if (shared[static_cast<size_t>(e.from)]) {
        e.fewest = 0;
        e.meets = e.from;
        return;
    }
    // Dijkstra's search, valid because weights are 0 or 1. A distance includes the record's own
    // weight: an entry playing records 10, 11 and 12 and meeting at 13 gets 1, 2, 3, and so
    // `fewest` is 3.
    std::vector<int> dist(w.next.size(), INT_MAX);
    using Item = std::pair<int, int32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> todo;
    dist[static_cast<size_t>(e.from)] = w.weight[static_cast<size_t>(e.from)];
    todo.push({dist[static_cast<size_t>(e.from)], e.from});
    int best = INT_MAX;
    std::optional<int32_t> meets;
    while (!todo.empty()) {
        auto [d, at] = todo.top();
        todo.pop();
        // A record may be queued again with a better distance, which makes its older item stale.
        // Items come out in rising order of `d`, so once one end is found the rest of the queue
        // cannot beat it and is drained here.
        if (d != dist[static_cast<size_t>(at)] || d >= best) continue;
        const std::vector<int32_t>& next = w.next[static_cast<size_t>(at)];
        if (next.empty() && d < best) {
            best = d;
            meets.reset();
        }
        for (int32_t n : next) {
            if (shared[static_cast<size_t>(n)]) {
                // A tie can only arise among the next records of one record, since the check after
                // the pop drops later items of equal distance. The lower-numbered meeting point
                // then wins.
                if (d < best || (d == best && meets && n < *meets)) {
                    best = d;
                    meets = n;
                }
                continue;
            }
            int nd = d + w.weight[static_cast<size_t>(n)];
            if (nd < dist[static_cast<size_t>(n)]) {
                dist[static_cast<size_t>(n)] = nd;
                todo.push({nd, n});
            }
        }
    }
    // INT_MAX remains when the entry's records loop with no way out: no shared record and no end
    // was ever reached.
    e.fewest = best == INT_MAX ? 0 : best;
    e.meets = meets;
}

// The longest way through records not in `shared`; a loop among them has none.
void longestWay(const Ways& w, const std::vector<char>& shared, EntryBranch& e) {
    if (shared[static_cast<size_t>(e.from)]) return;
    enum : char { Unseen, OnWay, Done };
    std::vector<char> state(w.next.size(), Unseen);
    // A value here is final only when its record is Done; the walk settles a record after all its
    // next records.
    std::vector<int> longest(w.next.size(), 0);
    // Iterative depth-first walk: chapters are a few hundred records, but a writer's own file
    // may be long.
    struct Frame {
        int32_t at;
        // Refers into `w`, not into the stack, so it stays valid when the stack grows.
        const std::vector<int32_t>& next;
        size_t i = 0;
    };
    std::vector<Frame> stack;
    auto enter = [&](int32_t at) {
        state[static_cast<size_t>(at)] = OnWay;
        stack.push_back({at, w.next[static_cast<size_t>(at)]});
    };
    enter(e.from);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.i == f.next.size()) {
            // With next records worth 2 and 4 and a weight of 1, this record gets 5. Shared ones
            // are left out, so a record leading only to them counts just its own weight.
            int best = 0;
            for (int32_t n : f.next)
                if (!shared[static_cast<size_t>(n)])
                    best = std::max(best, longest[static_cast<size_t>(n)]);
            longest[static_cast<size_t>(f.at)] = w.weight[static_cast<size_t>(f.at)] + best;
            state[static_cast<size_t>(f.at)] = Done;
            stack.pop_back();
            continue;
        }
        // The index moves on before enter is called, because its push_back may reallocate the
        // stack and leave `f` dangling.
        int32_t n = f.next[f.i++];
        if (shared[static_cast<size_t>(n)]) continue;
        // A record still on the current way closes a loop. It is not entered again, so the walk
        // ends, but `most` is then no real maximum and ownRecords does not print it.
        if (state[static_cast<size_t>(n)] == OnWay) e.endless = true;
        if (state[static_cast<size_t>(n)] == Unseen) enter(n);
    }
    e.most = longest[static_cast<size_t>(e.from)];
}

// Works in two passes, because `shared` needs the reach of every working entry before any single
// way can be measured. `w` must be built from the same script as `s`.
ChoiceBranches branchesOf(const ChapterScript& s, const Ways& w, int32_t line) {
    ChoiceBranches set;
    set.line = line;
    bool dresses = false;
    for (const auto& text : s.lines[static_cast<size_t>(line)].options) {
        ChoiceEntry c = splitEntry(text);
        EntryBranch e;
        e.label = c.label();
        e.action = c.action;
        Pick p = afterPick(s, line, text);
        // The later passes use `from` as an index, so they skip entries where this is false.
        e.goes = p.then != Pick::Then::Nowhere && p.from < s.count();
        e.from = p.from;
        dresses = dresses || (e.goes && c.action == "dress");
        set.entries.push_back(e);
    }
    std::vector<char> shared;
    for (const EntryBranch& e : set.entries) {
        if (!e.goes) continue;
        std::vector<char> seen = reachable(w, e.from);
        // Empty means no entry has been taken yet; the first sets the flags and later ones can
        // only clear them. With a single working entry, `shared` is its whole reach, so it starts
        // on a shared record and counts 0.
        if (shared.empty()) {
            shared = seen;
        } else {
            for (size_t i = 0; i < shared.size(); ++i) shared[i] = shared[i] && seen[i];
        }
    }
    bool sameStart = true;
    for (EntryBranch& e : set.entries) {
        if (!e.goes) continue;
        sameStart = sameStart && e.from == set.entries.front().from;
        shortestWay(w, shared, e);
        longestWay(w, shared, e);
    }
    set.outfit = dresses && sameStart;
    return set;
}

std::string records(int n) { return std::to_string(n) + (n == 1 ? " record" : " records"); }

// A loop is tested first because it makes `most` meaningless. Otherwise 3 and 5 read "3 to 5
// records", and equal values give one number.
std::string ownRecords(const EntryBranch& e) {
    if (e.endless) return "at least " + records(e.fewest) + " (its own records loop)";
    if (e.most > e.fewest) return std::to_string(e.fewest) + " to " + records(e.most);
    return records(e.fewest);
}

}  // namespace

int ChoiceBranches::fewest() const {
    int least = INT_MAX;
    for (const EntryBranch& e : entries)
        if (e.goes) least = std::min(least, e.fewest);
    // Entries that lead nowhere are passed over, or their default 0 would always be the least.
    return least == INT_MAX ? 0 : least;
}

std::vector<ChoiceBranches> choiceBranches(const ChapterScript& script) {
    std::vector<ChoiceBranches> sets;
    const Ways ways(script);
    for (int32_t i = 0; i < script.count(); ++i)
        if (kindOf(script.lines[static_cast<size_t>(i)]) == "Options")
            sets.push_back(branchesOf(script, ways, i));
    return sets;
}

void printBranches(const ChapterScript& script, const std::vector<ChoiceBranches>& sets,
                   std::ostream& out) {
    // These point into `sets`, which outlives them. The first set that is no outfit choice fills
    // both, so testing `widest` at the end covers `closest` too.
    const ChoiceBranches* widest = nullptr;
    const ChoiceBranches* closest = nullptr;
    int outfits = 0;
    for (const ChoiceBranches& set : sets) {
        out << script.label << ":" << set.line + 1 << ": ";
        if (set.outfit) {
            ++outfits;
            out << "outfit choice: its entries only dress Kara\n";
            // Leaving here keeps outfit sets out of the widest and closest comparison, though the
            // closing total still includes them.
            continue;
        }
        out << "choice set of " << set.entries.size() << ", the shortest entry plays "
            << records(set.fewest()) << " of its own"
            << (set.fewest() < kFlavourOnly ? " (flavour only)" : "") << "\n";
        for (const EntryBranch& e : set.entries) {
            out << "  \"" << e.label << "\": ";
            if (!e.goes) {
                out << "leads nowhere\n";
                continue;
            }
            if (e.action == "scene") out << "its interlude, then ";
            out << ownRecords(e);
            if (e.meets)
                out << ", meets the others at line " << *e.meets + 1 << "\n";
            else
                out << ", never meets the others\n";
        }
        // Strict comparisons keep the earlier set on a tie.
        if (!widest || set.fewest() > widest->fewest()) widest = &set;
        if (!closest || set.fewest() < closest->fewest()) closest = &set;
    }
    out << script.label << ": " << sets.size()
        << (sets.size() == 1 ? " choice set" : " choice sets");
    if (outfits > 0) out << " (" << outfits << " outfit)";
    if (widest)
        out << "; the widest apart at line " << widest->line + 1 << " ("
            << records(widest->fewest()) << " at the least), the closest at line "
            << closest->line + 1 << " (" << records(closest->fewest()) << ")";
    out << "\n";
}

}  // namespace storycheck
