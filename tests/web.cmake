# The browser build played in headless Chromium: first start to a resumed chapter, and remote
# values fetched under their limits. make test builds build/web first (scripts/web-build).
find_program(NODE_PROGRAM node)
if(NODE_PROGRAM)
  add_test(NAME web_session
    COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/tests/web/session.mjs ${CMAKE_SOURCE_DIR}/build/web
            ${CMAKE_BINARY_DIR}/web-session)
  add_test(NAME web_remote_values
    COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/tests/web/remote.mjs ${CMAKE_SOURCE_DIR}/build/web)
  set_tests_properties(web_session PROPERTIES TIMEOUT 480)
  set_tests_properties(web_remote_values PROPERTIES TIMEOUT 240)
endif()
