# The store on damaged and unwritable files, and the whole game run on them (the binary's path
# comes from tests/durability.cmake).
set(TEST_DEPS ll_platform_sqlite ll_platform nlohmann_json::nlohmann_json SQLite::SQLite3)
