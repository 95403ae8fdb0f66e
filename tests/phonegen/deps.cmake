# The generator's own library, the fonts the build uses, and SDL_image to draw what it writes.
set(TEST_DEPS phonegen_lib phonegen_test_fonts PkgConfig::SDL2)
