# The game's data folder sits beside the binaries: build/bin/../assets. Sources come from
# assets/ in the tree; generated content (fonts, sounds) is added by the rules that make it.
set(LOVELINES_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
add_custom_target(lovelines_assets ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LOVELINES_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${LOVELINES_ASSET_DIR}
  COMMENT "Copying assets")
include(${CMAKE_CURRENT_LIST_DIR}/Fonts.cmake)
