set(TEST_DEPS ll_platform_dynamic ll_platform)
