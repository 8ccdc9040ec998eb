# Font conversion at build time (filled in by the font work).
set(KVADRUM_FONT_SOURCES "")
