#pragma once
// Textures kept by key, least recently drawn dropped first once their pixels pass a budget.
// Textures drawn in the current frame are never dropped. A dropped texture is destroyed at once.
// Large textures are also let go when no screen draws them any more: one drawn since it was last
// asked for ahead, then not drawn for a while, goes even under the budget; one asked for ahead
// and not yet drawn stays (it is about to be).
#include <algorithm>
#include <cstdint>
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
        : budget_(budgetBytes), idle_(idle) {}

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
        Entry entry;
        entry.detail = std::move(detail);
        if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &entry.width, &entry.height);
        entry.texture = std::move(texture);
        entry.lastFrame = frame_;
        if (auto old = entries_.find(key); old != entries_.end()) {
            bytes_ -= bytesOf(old->second);
            entries_.erase(old);
        }
        bytes_ += bytesOf(entry);
        return entries_.emplace(std::move(key), std::move(entry)).first->second;
    }

    // Ends a frame: drops the large textures no screen draws, then what is over the budget,
    // oldest first.
    void endFrame() {
        if (frame_ > idle_.frames) {
            const uint64_t before = frame_ - idle_.frames;
            std::erase_if(entries_, [&](const auto& item) {
                const Entry& e = item.second;
                if (bytesOf(e) < idle_.minBytes || e.drawnFrame == 0 || e.drawnFrame >= before ||
                    e.wantedFrame > e.drawnFrame)
                    return false;
                bytes_ -= bytesOf(e);
                return true;
            });
        }
        if (bytes_ > budget_) {
            std::vector<typename Map::iterator> byAge;
            for (auto it = entries_.begin(); it != entries_.end(); ++it) byAge.push_back(it);
            std::sort(byAge.begin(), byAge.end(),
                      [](auto a, auto b) { return a->second.lastFrame < b->second.lastFrame; });
            for (auto it : byAge) {
                if (bytes_ <= budget_ || it->second.lastFrame == frame_) break;
                bytes_ -= bytesOf(it->second);
                entries_.erase(it);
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

    Map entries_;
    size_t budget_;
    IdleRelease idle_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace engine::sdl
