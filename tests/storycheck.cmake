# The shipped chapter scripts, every language there is, must pass storycheck.
add_test(NAME storycheck_shipped_scripts COMMAND storycheck --assets ${CMAKE_SOURCE_DIR}/assets)
