// The save reader: a save.db of any bytes, or one of a few table shapes with bytes of it
// changed, is opened within bounds. The game always gets a store and a line saying why when it
// is not the file itself; a save moved aside keeps its bytes exactly; a save opened for writing
// keeps what is written; every value read is one the port can hold.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/sqlite/sqlite_store.h"

namespace {
namespace fs = std::filesystem;

// The shapes a save is built from before its bytes are changed: ours, and ones another client
// could leave.
constexpr const char* kShapes[] = {
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);",
    "CREATE TABLE prefs(key TEXT NOT NULL, int_value INTEGER, text_value TEXT);",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) "
    "WITHOUT ROWID;",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, int_value INTEGER, "
    "text_value TEXT); CREATE INDEX byValue ON prefs(int_value);",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
    "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;",
    "CREATE TABLE other(a, b); CREATE VIEW prefs AS SELECT a AS key, b AS int_value, "
    "NULL AS text_value FROM other;",
};

constexpr const char* kRows =
    "INSERT INTO prefs VALUES('Total_Gems', 2147483647, NULL), ('Player_Name', NULL, 'Mia'),"
    "('CurrentSavedLevel', 3, NULL), ('Big', 9223372036854775807, NULL), ('Real', 1.5, NULL),"
    "('Blob', x'00ff', NULL), ('Both', 1, 'x');";

const fs::path& folder() {
    static const fs::path path = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("lovelines-fuzz-save-" + std::to_string(::getpid()));
    }();
    return path;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One of the shapes with a few rows, written by SQLite itself.
std::string built(size_t shape) {
    const fs::path file = folder() / "built.db";
    fs::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        const std::string sql = std::string(kShapes[shape]) + (shape == 5 ? "" : kRows);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    std::string bytes = readAll(file);
    fs::remove(file);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());

    // First byte below 0x80: a shape, then changes of (offset high, offset low, xor) triples.
    // Otherwise the rest of the input is the file as it stands.
    std::string bytes;
    if (!input.empty() && static_cast<uint8_t>(input[0]) < 0x80) {
        bytes = built(static_cast<uint8_t>(input[0]) % std::size(kShapes));
        for (size_t i = 1; i + 2 < input.size() && !bytes.empty(); i += 3) {
            const size_t at =
                (static_cast<uint8_t>(input[i]) << 8 | static_cast<uint8_t>(input[i + 1])) %
                bytes.size();
            bytes[at] = static_cast<char>(bytes[at] ^ input[i + 2]);
        }
    } else {
        bytes = std::string(input.empty() ? input : input.substr(1));
    }
    { std::ofstream(folder() / "save.db", std::ios::binary) << bytes; }

    std::string logged;
    engine::LogSink quiet = engine::setLogSink([&](std::string_view line) { logged += line; });
    engine::SaveOpening opening = engine::SqliteStore::open(folder());
    if (!opening.store) std::abort();
    if (opening.status != engine::SaveOpenStatus::Opened && logged.empty()) std::abort();
    if (opening.status == engine::SaveOpenStatus::MovedAside &&
        readAll(opening.movedAsideTo) != bytes)
        std::abort();

    engine::KeyValueStore& store = *opening.store;
    (void)store.getInt("Total_Gems", 15);
    (void)store.getString("Player_Name", "Kara");
    for (const engine::StoreEntry& entry : store.entries())
        if (entry.intValue.has_value() == entry.textValue.has_value()) std::abort();
    const size_t before = logged.size();
    const bool wrote = store.setInt("Total_Gems", 7) && store.setString("Player_Name", "Zoé");
    if (!wrote && (opening.status == engine::SaveOpenStatus::InMemory || logged.size() == before))
        std::abort();  // a write fails only on a file, and never silently
    if (wrote &&
        (store.getInt("Total_Gems", 0) != 7 || store.getString("Player_Name", "") != "Zoé"))
        std::abort();
    opening.store.reset();
    engine::setLogSink(std::move(quiet));
    return 0;
}
