# The fetch against hostile servers, and the inputs the fuzzers found, fed to the real parsers.
set(TEST_DEPS ll_platform_http ll_platform_sdl ll_game ll_platform Threads::Threads)
