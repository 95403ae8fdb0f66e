# The game's two faces, taken from the machine's font packages at configure time and copied into
# the data folder as Fonts/Body.ttf and Fonts/Title.ttf. Fonts are never committed.
set(_font_roots /usr/share/fonts /usr/local/share/fonts)

find_file(LOVELINES_BODY_FONT NAMES DejaVuSans.ttf
  PATHS ${_font_roots} PATH_SUFFIXES truetype/dejavu dejavu TTF NO_DEFAULT_PATH)
find_file(LOVELINES_TITLE_FONT NAMES Comfortaa-Bold.ttf Comfortaa-Regular.ttf Quicksand-Bold.ttf
                                     Quicksand-Medium.ttf Quicksand-Regular.ttf
  PATHS ${_font_roots} PATH_SUFFIXES truetype/comfortaa truetype/quicksand comfortaa quicksand TTF
  NO_DEFAULT_PATH)

if(NOT LOVELINES_BODY_FONT)
  message(FATAL_ERROR "The body font DejaVuSans.ttf was not found under /usr/share/fonts. "
                      "Install it with: sudo apt-get install fonts-dejavu-core "
                      "(or run scripts/install-deps)")
endif()
if(NOT LOVELINES_TITLE_FONT)
  message(FATAL_ERROR "No title font (Comfortaa or Quicksand) was found under /usr/share/fonts. "
                      "Install one with: sudo apt-get install fonts-comfortaa "
                      "(or run scripts/install-deps)")
endif()

# Copied now, so that tests and tools find them in the data folder whatever target is built;
# configure_file copies again when the source font changes.
configure_file(${LOVELINES_BODY_FONT} ${LOVELINES_ASSET_DIR}/Fonts/Body.ttf COPYONLY)
configure_file(${LOVELINES_TITLE_FONT} ${LOVELINES_ASSET_DIR}/Fonts/Title.ttf COPYONLY)
message(STATUS "Fonts: body ${LOVELINES_BODY_FONT}, title ${LOVELINES_TITLE_FONT}")
