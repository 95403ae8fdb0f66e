# Every C++ file reads as .clang-format says, so the formatter never rewrites a whole file
# under someone's small change.
add_test(NAME layers.sources_follow_clang_format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-format)
set_tests_properties(layers.sources_follow_clang_format PROPERTIES LABELS layers)
