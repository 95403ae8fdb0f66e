#pragma once
// Textures kept by key, least recently drawn dropped first once their pixels pass a budget.
// Textures drawn in the current frame are never dropped. A dropped texture is destroyed at once.
// Large textures are also let go when no screen draws them any more: one drawn since it was last
// asked for ahead, then not drawn for a while, goes even under the budget; one asked for ahead
// and not yet drawn stays (it is about to be). A dropped entry's room (its node, its key's and
// detail's buffers) is kept for the next ones made, as is some made up front, so a new texture
// costs no allocation of ours.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

// What the pictures' textures may hold together: the story screen's pictures at the window's
// size (a background, two figures, the box) with the next records' made ahead fit in it.
inline constexpr size_t kPictureBudgetBytes = size_t{24} << 20;

// A texture of at least this many bytes not drawn for this many frames, and not asked for
// since it was last drawn, is let go: a screen's pictures leave with it, a background with its
// change.
struct IdleRelease {
    size_t minBytes = size_t{256} << 10;
    uint64_t frames = 60;
};

struct NoDetail {};

template <class Key, class Less, class Detail = NoDetail>
class TextureBudget {
public:
    explicit TextureBudget(size_t budgetBytes, IdleRelease idle = {})
        : budget_(budgetBytes), idle_(idle) {
        // Room made up front, so the first textures cost no allocation in their frames either.
        spare_.reserve(kMostSpare);
        while (spare_.size() < kMostSpare)
            spare_.push_back(entries_.extract(entries_.emplace(Key{}, Entry{}).first));
    }

    struct Entry {
        TexturePtr texture;  // null: the last attempt failed; not retried while kept
        int width = 0, height = 0;
        uint64_t lastFrame = 0;    // drawn, asked for or made: its age for the budget
        uint64_t drawnFrame = 0;   // 0: never drawn
        uint64_t wantedFrame = 0;  // asked for ahead of drawing
        Detail detail{};
    };

    template <class K>
    Entry* find(const K& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        touch(it->second);
        return &it->second;
    }

    template <class K>
    bool contains(const K& key) const {
        return entries_.find(key) != entries_.end();
    }

    // Marks the entry as asked for ahead of drawing; false when there is none.
    template <class K>
    bool want(const K& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return false;
        it->second.wantedFrame = it->second.lastFrame = frame_;
        return true;
    }

    // Calls visit(key, entry) for the entries from `from` on, in key order, while it returns true.
    template <class K, class Visit>
    void visitFrom(const K& from, Visit visit) {
        for (auto it = entries_.lower_bound(from); it != entries_.end(); ++it)
            if (!visit(it->first, it->second)) return;
    }

    // Marks the entry as drawn in this frame.
    void touch(Entry& entry) { entry.lastFrame = entry.drawnFrame = frame_; }

    Entry& insert(Key key, TexturePtr texture, Detail detail = {}) {
        Entry& entry = make(std::move(key), 0, [](const auto&, const auto&) { return size_t{0}; });
        entry.detail = std::move(detail);
        place(entry, std::move(texture));
        return entry;
    }

    // A new entry for `key` (replacing one there is), with no texture yet: `place` gives it one.
    // It is made in a dropped entry's room when there is one: the one whose `room(key, detail)`
    // holds `need` most tightly, else the roomiest. Its detail is then that entry's, for the
    // caller to fill in again.
    template <class K, class Room>
    Entry& make(K&& key, size_t need, Room room) {
        if (auto old = entries_.find(key); old != entries_.end()) drop(old);
        Entry* entry;
        if (!spare_.empty()) {
            auto fits = std::min_element(spare_.begin(), spare_.end(), [&](auto& a, auto& b) {
                const size_t x = room(a.key(), a.mapped().detail);
                const size_t y = room(b.key(), b.mapped().detail);
                return (x >= need) != (y >= need) ? x >= need : (x >= need ? x < y : x > y);
            });
            typename Map::node_type node = std::move(*fits);
            spare_.erase(fits);
            node.key() = std::forward<K>(key);
            entry = &entries_.insert(std::move(node)).position->second;
        } else {
            Key made{};
            made = std::forward<K>(key);
            entry = &entries_.emplace(std::move(made), Entry{}).first->second;
        }
        entry->width = entry->height = 0;
        entry->lastFrame = frame_;
        entry->drawnFrame = entry->wantedFrame = 0;
        return *entry;
    }

    // Gives an entry `make` returned its texture (null: the attempt failed).
    void place(Entry& entry, TexturePtr texture) {
        bytes_ -= bytesOf(entry);
        entry.width = entry.height = 0;
        if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &entry.width, &entry.height);
        entry.texture = std::move(texture);
        bytes_ += bytesOf(entry);
    }

    // Ends a frame: drops the large textures no screen draws, then what is over the budget,
    // oldest first.
    void endFrame() {
        if (frame_ > idle_.frames) {
            const uint64_t before = frame_ - idle_.frames;
            for (auto it = entries_.begin(); it != entries_.end();) {
                const Entry& e = it->second;
                const bool idle = bytesOf(e) >= idle_.minBytes && e.drawnFrame != 0 &&
                                  e.drawnFrame < before && e.wantedFrame <= e.drawnFrame;
                auto next = std::next(it);
                if (idle) drop(it);
                it = next;
            }
        }
        if (bytes_ > budget_) {
            byAge_.clear();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) byAge_.push_back(it);
            std::sort(byAge_.begin(), byAge_.end(),
                      [](auto a, auto b) { return a->second.lastFrame < b->second.lastFrame; });
            for (auto it : byAge_) {
                if (bytes_ <= budget_ || it->second.lastFrame == frame_) break;
                drop(it);
            }
        }
        ++frame_;
    }

    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    uint64_t frame() const { return frame_; }

private:
    using Map = std::map<Key, Entry, Less>;
    static size_t bytesOf(const Entry& e) { return static_cast<size_t>(e.width) * e.height * 4; }

    // The texture goes at once; the room stays while there are few spare.
    void drop(typename Map::iterator it) {
        bytes_ -= bytesOf(it->second);
        typename Map::node_type node = entries_.extract(it);
        node.mapped().texture.reset();
        if (spare_.size() < kMostSpare) spare_.push_back(std::move(node));
    }

    // More entries than a chapter's screens leave behind (a chapter played through keeps some
    // 80): only a budget already full makes more, and it drops as many. Empty, they are small.
    static constexpr size_t kMostSpare = 128;
    Map entries_;
    std::vector<typename Map::node_type> spare_;
    std::vector<typename Map::iterator> byAge_;  // kept for its room
    size_t budget_;
    IdleRelease idle_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace engine::sdl
