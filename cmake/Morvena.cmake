# Unity builds: a library's sources are compiled eight to a unit, so the heavy common headers (Qt
# and the standard library are about two thirds of a file's compile time) are parsed once per unit,
# not once per file: a library of eight files compiles in about a third of the time. Test programs
# stay single files: they hold one or two files each, so batches would gain little. File-local names
# (anonymous namespace, static) must be unique within a library: when two files collide, rename one
# after its file; the build fails loudly. `make` turns it on; a build folder configured by hand keeps
# single files, so an edit recompiles only its own file.
option(MORVENA_UNITY_BUILD "Compile each library in batches of sources" OFF)
function(morvena_unity name)
  if(NOT MORVENA_UNITY_BUILD)
    return()
  endif()
  # Our own batch files include each source by its path under src/, never an absolute one, so the
  # compiler cache of a clone in another folder still hits them. The sources stay in the target,
  # marked header-only, so moc still finds their headers.
  get_target_property(kaynaklar ${name} SOURCES)
  set(grup)
  set(gruplar)
  foreach(k IN LISTS kaynaklar)
    if(NOT k MATCHES "\\.cpp$" OR IS_ABSOLUTE "${k}")
      continue()
    endif()
    file(RELATIVE_PATH yol "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}/${k}")
    if(yol MATCHES "^\\.\\.")
      continue()
    endif()
    set_source_files_properties(${k} PROPERTIES HEADER_FILE_ONLY ON)
    list(APPEND grup "#include \"${yol}\"")
    list(LENGTH grup n)
    if(n EQUAL 8)
      list(JOIN grup "\n" metin)
      list(APPEND gruplar "${metin}")
      set(grup)
    endif()
  endforeach()
  if(grup)
    list(JOIN grup "\n" metin)
    list(APPEND gruplar "${metin}")
  endif()
  set(i 0)
  foreach(metin IN LISTS gruplar)
    set(dosya "${CMAKE_CURRENT_BINARY_DIR}/birlesik/${name}_${i}.cpp")
    file(CONFIGURE OUTPUT "${dosya}" CONTENT "${metin}\n" @ONLY)
    target_sources(${name} PRIVATE "${dosya}")
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# morvena_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static, position-independent library per subsystem folder; headers are included from src/.
function(morvena_library name)
  cmake_parse_arguments(ML "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ML_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ML_PUBLIC_LIBS} PRIVATE ${ML_PRIVATE_LIBS})
  morvena_unity(${name})
endfunction()

# Tests never reach a real peer: a service a test does not start itself is a closed port here.
set(MORVENA_TEST_HOSTLARI "MORVENA_SERVIS_HOST=127.0.0.1:1")

# morvena_test(<name> SOURCES ... LIBS ...)
# A GoogleTest program registered with CTest; runs offscreen with the source assets.
function(morvena_test name)
  cmake_parse_arguments(MT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${MT_SOURCES})
  target_link_libraries(${name} PRIVATE ${MT_LIBS} morvena_test_destek GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MORVENA_ASSETS=${PROJECT_SOURCE_DIR}/assets;MORVENA_DATA_DIR=${MORVENA_DATA_DIR};${MORVENA_TEST_HOSTLARI}"
    TIMEOUT 300)
endfunction()

# morvena_dil_anahtarlari(<target> SINIF <class> ANAHTARLAR <keys.txt> BASLIK <header from src/>)
# Generates a text catalogue's fields and accessors from its key list at build time (CMake script
# only). The class body includes "<header dir>/<class snake>_alanlar.inc".
function(morvena_dil_anahtarlari target)
  cmake_parse_arguments(MD "" "SINIF;ANAHTARLAR;BASLIK;AD" "" ${ARGN})
  get_filename_component(baslik_klasor "${MD_BASLIK}" DIRECTORY)
  set(cikti ${CMAKE_BINARY_DIR}/uretilen/${baslik_klasor})
  set(inc ${cikti}/${MD_AD}_alanlar.inc)
  set(cpp ${cikti}/${MD_AD}_anahtarlar.cpp)
  get_filename_component(girdi "${MD_ANAHTARLAR}" ABSOLUTE)
  add_custom_command(
    OUTPUT ${inc} ${cpp}
    COMMAND ${CMAKE_COMMAND} -DGIRDI=${girdi} -DSINIF=${MD_SINIF} -DINC=${inc} -DCPP=${cpp}
            -DBASLIK=${MD_BASLIK} -P ${PROJECT_SOURCE_DIR}/cmake/DilAnahtarUret.cmake
    DEPENDS ${girdi} ${PROJECT_SOURCE_DIR}/cmake/DilAnahtarUret.cmake
    COMMENT "Generating the ${MD_SINIF} catalogue fields"
    VERBATIM)
  target_sources(${target} PRIVATE ${inc} ${cpp})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/uretilen)
endfunction()
