# Generates the family table of the font catalogue from its tab-separated data file.
#
#   cmake -DGIRDI=<fontlar.tsv> -DINC=<out.inc> -P FontKatalogUret.cmake
#
# Each data line holds the row number, the family name, its subset keys (comma-separated, in
# alphabetical order) and its path on the font server; "#" starts a comment line. Rows must be
# numbered 1, 2, 3... in catalogue order. INC holds one initialiser a row and is only rewritten
# when its content changes.

cmake_minimum_required(VERSION 3.25)

foreach(v GIRDI INC)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "FontKatalogUret: ${v} is not set")
  endif()
endforeach()

file(STRINGS "${GIRDI}" satirlar ENCODING UTF-8)

set(govde "")
set(sira 0)
foreach(satir IN LISTS satirlar)
  if(satir STREQUAL "" OR satir MATCHES "^#")
    continue()
  endif()
  if(NOT satir MATCHES "^([0-9]+)\t([^\t\"\\\\]+)\t([a-z,-]+)\t(/s/[A-Za-z0-9_=~./-]+)$")
    message(FATAL_ERROR "FontKatalogUret: bad line in ${GIRDI}: '${satir}'")
  endif()
  math(EXPR sira "${sira} + 1")
  if(NOT CMAKE_MATCH_1 EQUAL sira)
    message(FATAL_ERROR "FontKatalogUret: row ${CMAKE_MATCH_1} stands where row ${sira} belongs")
  endif()
  string(APPEND govde "{\"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_3}\", \"${CMAKE_MATCH_4}\"},\n")
endforeach()

if(sira EQUAL 0)
  message(FATAL_ERROR "FontKatalogUret: ${GIRDI} holds no family")
endif()

get_filename_component(girdi_adi "${GIRDI}" NAME)
set(icerik "// Generated from ${girdi_adi}; do not edit.\n${govde}")
if(EXISTS "${INC}")
  file(READ "${INC}" eski)
else()
  set(eski "")
endif()
if(NOT eski STREQUAL icerik)
  file(WRITE "${INC}" "${icerik}")
endif()
