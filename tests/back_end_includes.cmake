# Game code sees the engine layer only: SDL, SQLite, curl and the back-end folders' own headers
# stay inside their back ends. The second test proves the check on a small tree of leaks.
set(check_back_end_includes ${CMAKE_SOURCE_DIR}/scripts/check-back-end-includes)
add_test(NAME layers.back_end_headers_stay_in_their_back_ends
  COMMAND ${check_back_end_includes} ${CMAKE_SOURCE_DIR}/src)
add_test(NAME layers.check_names_every_leaked_header
  COMMAND sh -c "\"$0\" \"$1\" | diff \"$2\" -" ${check_back_end_includes}
          ${CMAKE_CURRENT_SOURCE_DIR}/back_end_includes/fixture
          ${CMAKE_CURRENT_SOURCE_DIR}/back_end_includes/expected.txt)
set_tests_properties(layers.back_end_headers_stay_in_their_back_ends
  layers.check_names_every_leaked_header PROPERTIES LABELS layers)
