#include "platform/sqlite/wal_ring.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/sqlite/sqlite_handle.h"

#if defined(__EMSCRIPTEN__) || defined(LOVELINES_NO_THREADS)
#define LOVELINES_WAL_WORKER 0
#else
#define LOVELINES_WAL_WORKER 1
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace engine::sqlite {

#if LOVELINES_WAL_WORKER

namespace {

constexpr sqlite3_int64 kWalHeaderBytes = 32;
constexpr sqlite3_int64 kFrameHeaderBytes = 24;

// Zeros beyond the WAL's end, flushed, while this connection holds the write lock so that no
// other process appends meanwhile. SQLite reads a zeroed header as an empty WAL and a zeroed
// frame as the end of the log, so the zeros change nothing it would read.
void giveRoom(Database& db) {
    auto pageSize = db.queryText("PRAGMA page_size");
    const long long page = pageSize.ok() ? std::atoll(pageSize.value.c_str()) : 0;
    if (page <= 0) return;
    const sqlite3_int64 frameBytes = kFrameHeaderBytes + page;
    const sqlite3_int64 wanted = kWalHeaderBytes + WalRing::kRoomFrames * frameBytes;
    if (!db.exec("BEGIN IMMEDIATE").ok()) return;  // another process is writing
    sqlite3_file* wal = nullptr;
    sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    sqlite3_int64 size = 0;
    if (wal && wal->pMethods && wal->pMethods->xFileSize(wal, &size) == SQLITE_OK &&
        size < wanted) {
        static const char zeros[64 * 1024] = {};
        bool ok = true;
        for (sqlite3_int64 at = size; ok && at < wanted; at += sizeof zeros) {
            const int bytes = static_cast<int>(std::min<sqlite3_int64>(sizeof zeros, wanted - at));
            ok = wal->pMethods->xWrite(wal, zeros, bytes, at) == SQLITE_OK;
        }
        // Flushed now, the room's blocks and size are not left for the first write's flush.
        if (ok) wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
    }
    (void)db.exec("ROLLBACK");
}

}  // namespace

struct WalRing::Worker {
    // The room is given once the WAL has had a frame since the save opened: SQLite clears its
    // index of the WAL at the first frame, and where the file system's blocks are smaller than
    // a memory page some of that index's blocks are first allocated then. A WAL with room could
    // take that frame on a full disk, and the index's write would then kill the game; a WAL
    // without room fails the write first.
    enum class Room { Deciding, AfterFirstFrame, Giving, Settled };

    std::mutex mutex;
    std::condition_variable wake, settled, idle;
    Room room = Room::Deciding;
    bool wanted = false, stop = false, checkpointing = false;
    // When the writer last began or committed a write, on the steady clock.
    std::atomic<std::chrono::steady_clock::rep> lastWrite{0};
    std::thread thread;
    // The writer's own, read and written on its thread only.
    bool roomSettled = false;
    int askAt = kCheckpointAt;

    void stampWrite() {
        lastWrite.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                        std::memory_order_relaxed);
    }

    // Waits, with `lock` held, until no write has come for kQuietFor; false when stopped.
    bool awaitQuiet(std::unique_lock<std::mutex>& lock) {
        using Clock = std::chrono::steady_clock;
        for (;;) {
            if (stop) return false;
            if (room == Room::Giving) return true;
            const Clock::time_point last{
                Clock::duration(lastWrite.load(std::memory_order_relaxed))};
            const auto quietUntil = last + kQuietFor;
            if (Clock::now() >= quietUntil) return true;
            wake.wait_until(lock, quietUntil);
        }
    }

    void ask() {
        {
            std::lock_guard lock(mutex);
            wanted = true;
        }
        wake.notify_one();
    }

    // After a commit; the next write waits while the room is given.
    void framesWritten() {
        {
            std::lock_guard lock(mutex);
            if (room != Room::AfterFirstFrame) return;
            room = Room::Giving;
        }
        wake.notify_one();
    }

    // Whether the room is settled, once no longer being decided or given.
    bool awaitRoom() {
        std::unique_lock lock(mutex);
        settled.wait(lock, [&] { return room == Room::AfterFirstFrame || room == Room::Settled; });
        return room == Room::Settled;
    }

    void awaitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return !checkpointing; });
    }

    void settle(Room to) {
        {
            std::lock_guard lock(mutex);
            room = to;
        }
        settled.notify_all();
    }

    void run(const std::string& path) {
        auto opened = Database::open(path, SQLITE_OPEN_READWRITE);
        // FULL: a checkpoint flushes the save before the WAL may start over its frames.
        if (opened.ok() && !opened.value.exec("PRAGMA synchronous=FULL").ok())
            opened.status = opened.value.lastError();
        if (!opened.ok()) {
            log("Cannot open the save " + path + " a second time for its checkpoints (" +
                opened.status.message + "); they are made as the game writes");
            return settle(Room::Settled);  // the writer checkpoints past the ring on its own
        }
        sqlite3* db = opened.value.handle();
        int frames = 0;
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr);
        if (frames > 0) {
            giveRoom(opened.value);
            settle(Room::Settled);
        } else {
            settle(Room::AfterFirstFrame);
        }
        for (;;) {
            bool roomNow;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return wanted || stop || room == Room::Giving; });
                if (stop) return;
                roomNow = room == Room::Giving;
                if (!roomNow) {
                    // A write meanwhile puts it off again; the room is never put off, as the
                    // next write waits for it.
                    if (!awaitQuiet(lock)) return;
                    if (room == Room::Giving) continue;
                    wanted = false;
                    checkpointing = true;
                }
            }
            if (roomNow) {
                giveRoom(opened.value);
                settle(Room::Settled);
                continue;
            }
            // PASSIVE never waits for the writer nor holds it up; frames committed meanwhile
            // are left for the next one.
            sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            {
                std::lock_guard lock(mutex);
                checkpointing = false;
            }
            idle.notify_all();
        }
    }
};

WalRing::WalRing(sqlite3* db) : db_(db), worker_(std::make_unique<Worker>()) {}

std::unique_ptr<WalRing> WalRing::start(sqlite3* db) {
    const char* path = sqlite3_db_filename(db, "main");
    if (!path || !*path || !sqlite3_threadsafe()) return nullptr;
    std::unique_ptr<WalRing> ring(new WalRing(db));
    ring->worker_->thread = std::thread(&Worker::run, ring->worker_.get(), std::string(path));
    // Replaces SQLite's own checkpoint after a commit.
    sqlite3_wal_hook(db, &WalRing::onCommit, ring.get());
    return ring;
}

WalRing::~WalRing() {
    sqlite3_wal_hook(db_, nullptr, nullptr);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stop = true;
    }
    worker_->wake.notify_one();
    // Its connection closes first, so the store's is the last: that one folds the WAL into the
    // save and removes it.
    worker_->thread.join();
}

void WalRing::awaitRoom() {
    worker_->stampWrite();
    if (!worker_->roomSettled) worker_->roomSettled = worker_->awaitRoom();
}

int WalRing::onCommit(void* self, sqlite3* db, const char* name, int frames) {
    Worker& worker = *static_cast<WalRing*>(self)->worker_;
    worker.stampWrite();
    if (frames < worker.askAt - kAskEvery) worker.askAt = kCheckpointAt;  // the WAL started over
    if (frames >= kRingFrames) {
        // The worker is not asked again past here, so once its checkpoint ends this one can
        // take in the rest.
        worker.awaitIdle();
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (frames >= worker.askAt) {
        // Not at every commit: a checkpoint flushes the WAL too, and one after another would
        // hold up the writer's own flushes in a run of writes.
        worker.askAt = frames + kAskEvery;
        worker.ask();
    }
    if (!worker.roomSettled) worker.framesWritten();
    return SQLITE_OK;  // the commit has happened whatever the checkpoint did
}

#else

struct WalRing::Worker {};

WalRing::WalRing(sqlite3* db) : db_(db) {}
std::unique_ptr<WalRing> WalRing::start(sqlite3*) { return nullptr; }
WalRing::~WalRing() { sqlite3_wal_hook(db_, nullptr, nullptr); }
void WalRing::awaitRoom() {}
int WalRing::onCommit(void*, sqlite3*, const char*, int) { return SQLITE_OK; }

#endif

}  // namespace engine::sqlite
