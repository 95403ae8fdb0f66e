set(TEST_DEPS ll_platform_sqlite ll_platform)
