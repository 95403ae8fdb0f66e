# The whole game on fake ports; no window or headless runner is needed to play a chapter.
set(TEST_DEPS ll_design ll_game ll_platform)
