#pragma once
// Textures kept by key, least recently drawn dropped first once their pixels pass a budget.
// Textures drawn in the current frame are never dropped. A dropped texture is destroyed at once.
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

// What the pictures' textures may hold together: a chapter's pictures at the window's size
// come and go within it.
inline constexpr size_t kPictureBudgetBytes = size_t{32} << 20;

struct NoDetail {};

template <class Key, class Less, class Detail = NoDetail>
class TextureBudget {
public:
    explicit TextureBudget(size_t budgetBytes) : budget_(budgetBytes) {}

    struct Entry {
        TexturePtr texture;  // null: the last attempt failed; not retried while kept
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
        Detail detail{};
    };

    template <class K>
    Entry* find(const K& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastFrame = frame_;
        return &it->second;
    }

    template <class K>
    bool contains(const K& key) const {
        return entries_.find(key) != entries_.end();
    }

    // Calls visit(key, entry) for the entries from `from` on, in key order, while it returns true.
    template <class K, class Visit>
    void visitFrom(const K& from, Visit visit) {
        for (auto it = entries_.lower_bound(from); it != entries_.end(); ++it)
            if (!visit(it->first, it->second)) return;
    }

    // Marks the entry as drawn in this frame.
    void touch(Entry& entry) { entry.lastFrame = frame_; }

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

    // Ends a frame: drops what is over the budget, oldest first.
    void endFrame() {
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
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace engine::sdl
