# Generates the fields and accessors of a text catalogue from its key list.
#
#   cmake -DGIRDI=<keys.txt> -DSINIF=<class> -DINC=<out.inc> -DCPP=<out.cpp> -DBASLIK=<header> -P DilAnahtarUret.cmake
#
# The key list holds one key a line, in fill order; "#" starts a comment line. A key followed by
# "sablon" is a template: it gets a field, a setter and an index, but no plain accessor, since the
# catalogue writes a method of that name that fills the placeholders.
#
# INC is included inside the class body; CPP defines the key and setter tables. Both are only
# rewritten when their content changes, so an unchanged list rebuilds nothing.

cmake_minimum_required(VERSION 3.25)

foreach(v GIRDI SINIF INC CPP BASLIK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "DilAnahtarUret: ${v} is not set")
  endif()
endforeach()

file(STRINGS "${GIRDI}" satirlar ENCODING UTF-8)

set(anahtarlar "")
set(sablonlar "")
foreach(satir IN LISTS satirlar)
  string(STRIP "${satir}" satir)
  if(satir STREQUAL "" OR satir MATCHES "^#")
    continue()
  endif()
  if(satir MATCHES "^([A-Za-z][A-Za-z0-9]*)[ \t]+sablon$")
    set(anahtar "${CMAKE_MATCH_1}")
    list(APPEND sablonlar "${anahtar}")
  elseif(satir MATCHES "^([A-Za-z][A-Za-z0-9]*)$")
    set(anahtar "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "DilAnahtarUret: bad line in ${GIRDI}: '${satir}'")
  endif()
  if(anahtar IN_LIST anahtarlar)
    message(FATAL_ERROR "DilAnahtarUret: key '${anahtar}' appears twice in ${GIRDI}")
  endif()
  list(APPEND anahtarlar "${anahtar}")
endforeach()

list(LENGTH anahtarlar adet)
if(adet EQUAL 0)
  message(FATAL_ERROR "DilAnahtarUret: ${GIRDI} holds no key")
endif()

set(erisimler "")
set(ayarlayicilar "")
set(indeksler "")
set(anahtar_tablosu "")
set(ayarlayici_tablosu "")
set(i 0)
foreach(anahtar IN LISTS anahtarlar)
  string(APPEND indeksler "        a_${anahtar} = ${i},\n")
  if(NOT anahtar IN_LIST sablonlar)
    string(APPEND erisimler "    const QString& ${anahtar}() const { return _metinler[${i}]; }\n")
  endif()
  string(APPEND ayarlayicilar "    void _${anahtar}(const QString& m) { _metinler[${i}] = m; }\n")
  string(APPEND anahtar_tablosu "    \"${anahtar}\",\n")
  string(APPEND ayarlayici_tablosu "    &${SINIF}::_${anahtar},\n")
  math(EXPR i "${i} + 1")
endforeach()

set(inc "// Generated from ${GIRDI} by DilAnahtarUret.cmake. Do not edit.
public:
    static constexpr int anahtarSayisi = ${adet};
    // The keys in fill order.
    static const char* const anahtarlar[anahtarSayisi];

${erisimler}
private:
    enum Alan : int {
${indeksler}    };

${ayarlayicilar}
    using Ayarlayici = void (${SINIF}::*)(const QString&);
    static const Ayarlayici ayarlayicilar[anahtarSayisi];

    std::array<QString, anahtarSayisi> _metinler;
")

set(cpp "// Generated from ${GIRDI} by DilAnahtarUret.cmake. Do not edit.
#include \"${BASLIK}\"

const char* const ${SINIF}::anahtarlar[${SINIF}::anahtarSayisi] = {
${anahtar_tablosu}};

const ${SINIF}::Ayarlayici ${SINIF}::ayarlayicilar[${SINIF}::anahtarSayisi] = {
${ayarlayici_tablosu}};
")

function(yaz_degisirse yol icerik)
  if(EXISTS "${yol}")
    file(READ "${yol}" eski)
    if(eski STREQUAL icerik)
      return()
    endif()
  endif()
  file(WRITE "${yol}" "${icerik}")
endfunction()

yaz_degisirse("${INC}" "${inc}")
yaz_degisirse("${CPP}" "${cpp}")
