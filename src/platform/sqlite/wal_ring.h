#pragma once
// Keeps a writable save's WAL small and its blocks reused. A durable write that makes the WAL
// grow flushes the file's new size as well as its frame, which costs twice an overwrite; so a
// second connection on a worker checkpoints once the WAL holds a few dozen frames and no write
// has come for a moment (after a complete checkpoint SQLite writes the next commit at the WAL's
// start again), and the worker writes zeros beyond the WAL's end once, room for the frames of a
// whole turn of it. Built without threads (the browser build), SQLite checkpoints on its own as
// it always does.
#include <chrono>
#include <memory>

struct sqlite3;

namespace engine::sqlite {

class WalRing {
public:
    // Frames in the WAL that ask the worker for a checkpoint.
    static constexpr int kCheckpointAt = 32;
    // Frames the WAL grows by before the worker is asked again, when a write came during its
    // checkpoint and so left it incomplete.
    static constexpr int kAskEvery = 16;
    // How long no write has come before the worker checkpoints: a checkpoint's flushes hold up
    // the flush of a write that overlaps it, and the game writes seconds apart.
    static constexpr std::chrono::milliseconds kQuietFor{5};
    // Frames past which the writing connection checkpoints itself: a run of writes closer
    // together than kQuietFor leaves the worker waiting, and the WAL would never start again.
    // Large, so that this checkpoint and the write that starts the WAL again (SQLite flushes its
    // header) are rare within such a run; the room given up front holds a few more.
    static constexpr int kRingFrames = 480;
    static constexpr int kRoomFrames = 512;

    // Over the store's connection to a writable save in WAL mode; null where there are no
    // threads. The connection must outlive the ring.
    static std::unique_ptr<WalRing> start(sqlite3* db);
    ~WalRing();
    WalRing(const WalRing&) = delete;
    WalRing& operator=(const WalRing&) = delete;

    // Before each write: waits while the room is being given.
    void awaitRoom();

private:
    struct Worker;
    explicit WalRing(sqlite3* db);
    static int onCommit(void* self, sqlite3* db, const char* name, int frames);

    sqlite3* db_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine::sqlite
