# Unity builds: a library's sources are compiled eight to a unit, so the heavy common headers (Qt
# and the standard library are about two thirds of a file's compile time) are parsed once per unit,
# not once per file: a library of eight files compiles in about a third of the time. Test programs
# hold a whole subsystem's tests (morvena_test_grubu below) and are batched the same way. File-local
# names (anonymous namespace, static) must be unique within a library or test program: when two
# files collide, rename one after its file or put its code in a namespace named after the file; the
# build fails loudly. `make` turns it on; a build folder configured by hand keeps single files, so an
# edit recompiles only its own file.
option(MORVENA_UNITY_BUILD "Compile each library in batches of sources" OFF)
function(morvena_unity name)
  if(NOT MORVENA_UNITY_BUILD)
    return()
  endif()
  # Our own batch files include each source by its path under src/, never an absolute one, so the
  # compiler cache of a clone in another folder still hits them. The sources stay in the target,
  # marked header-only, so moc still finds their headers.
  get_target_property(kaynaklar ${name} SOURCES)
  set(secilen)
  foreach(k IN LISTS kaynaklar)
    if(NOT k MATCHES "\\.cpp$" OR IS_ABSOLUTE "${k}")
      continue()
    endif()
    file(RELATIVE_PATH yol "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}/${k}")
    if(NOT yol MATCHES "^\\.\\.")
      list(APPEND secilen "${CMAKE_CURRENT_SOURCE_DIR}/${k}")
    endif()
  endforeach()
  morvena_birlesik_yaz(${name} "${PROJECT_SOURCE_DIR}/src" ${secilen})
endfunction()

# morvena_birlesik_yaz(<target> <root> <absolute sources...>): the sources go eight to a batch file
# that includes them by their paths under <root>; they stay in the target as header-only.
function(morvena_birlesik_yaz name kok)
  set(grup)
  set(gruplar)
  foreach(k IN LISTS ARGN)
    file(RELATIVE_PATH yol "${kok}" "${k}")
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
    # The compiler takes an included file for a header and warns of its types that hold the file's
    # own local types (coroutine frames among them): a false alarm here, none when compiled alone.
    set_source_files_properties("${dosya}" PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    target_sources(${name} PRIVATE "${dosya}")
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# moc runs only for a library with a file that declares a Qt object type: a moc step costs a scan of
# every source and a unit of its own even when it finds nothing. It looks where moc itself does: the
# sources and the headers beside them.
function(morvena_moc name)
  foreach(k IN LISTS ARGN)
    get_filename_component(a "${k}" ABSOLUTE)
    get_filename_component(d "${a}" DIRECTORY)
    get_filename_component(n "${a}" NAME_WE)
    foreach(f "${a}" "${d}/${n}.h" "${d}/${n}_p.h" "${d}/${n}.hpp")
      if(EXISTS "${f}")
        file(STRINGS "${f}" q REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA")
        if(q)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# morvena_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static, position-independent library per subsystem folder; headers are included from src/.
function(morvena_library name)
  cmake_parse_arguments(ML "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ML_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ML_PUBLIC_LIBS} PRIVATE ${ML_PRIVATE_LIBS})
  morvena_moc(${name} ${ML_SOURCES})
  morvena_unity(${name})
endfunction()

# Tests never reach a real peer: a service a test does not start itself is a closed port here.
set(MORVENA_TEST_HOSTLARI "MORVENA_SERVIS_HOST=127.0.0.1:1")

# Test programs: the tests of a folder tree build into one program (named by morvena_test_grubu in
# the folder that holds them), so a test file costs no link of its own and, with MORVENA_UNITY_BUILD,
# is compiled eight to a unit like the libraries. Each morvena_test stays a CTest entry of its own that
# runs only its own suites in a fresh process, with its own environment and timeout.
#
# morvena_test_grubu(<program>): morvena_test calls in this folder, and in folders added after this
# call, build into <program>; it is made at the end of this folder.
macro(morvena_test_grubu program)
  set(MORVENA_TEST_GRUBU ${program})
  cmake_language(DEFER CALL morvena_test_programi ${program})
endmacro()

# Suite names a test file defines, as a GoogleTest filter (plain, typed and parameterised suites).
function(morvena_test_filtresi cikti)
  set(parcalar)
  foreach(k IN LISTS ARGN)
    file(STRINGS "${k}" satirlar REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    foreach(s IN LISTS satirlar)
      string(REGEX REPLACE "^[ \t]*[A-Z_]+\\([ \t]*([A-Za-z0-9_]+).*" "\\1" suite "${s}")
      list(APPEND parcalar "${suite}.*" "${suite}/*" "*/${suite}.*" "*/${suite}/*")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES parcalar)
  if(NOT parcalar)
    message(FATAL_ERROR "no GoogleTest suite found in ${ARGN}")
  endif()
  list(JOIN parcalar ":" filtre)
  set(${cikti} "${filtre}" PARENT_SCOPE)
endfunction()

# morvena_test(<name> SOURCES ... LIBS ...)
# GoogleTest files of the current group's program, registered with CTest as <name>; runs offscreen
# with the source assets. <name> is an interface target that carries the files' libraries, include
# folders (target_include_directories INTERFACE) and build steps (add_dependencies);
# ${<name>_PROGRAMI} and ${<name>_FILTRESI} run the same tests elsewhere (a real X server).
function(morvena_test name)
  cmake_parse_arguments(MT "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT MORVENA_TEST_GRUBU)
    message(FATAL_ERROR "morvena_test(${name}): no morvena_test_grubu above ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${MT_LIBS})
  set(kaynaklar)
  foreach(k IN LISTS MT_SOURCES)
    get_filename_component(k "${k}" ABSOLUTE)
    list(APPEND kaynaklar "${k}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY MORVENA_TEST_UYELERI_${MORVENA_TEST_GRUBU} ${name})
  set_property(GLOBAL APPEND PROPERTY MORVENA_TEST_KAYNAKLARI_${name} ${kaynaklar})
  # The filter comes from the files' suites: an edit of a test file configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kaynaklar})
  morvena_test_filtresi(filtre ${kaynaklar})
  add_test(NAME ${name} COMMAND ${MORVENA_TEST_GRUBU} --gtest_filter=${filtre})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MORVENA_ASSETS=${PROJECT_SOURCE_DIR}/assets;MORVENA_DATA_DIR=${MORVENA_DATA_DIR};${MORVENA_TEST_HOSTLARI}"
    TIMEOUT 300)
  set(${name}_PROGRAMI ${MORVENA_TEST_GRUBU} PARENT_SCOPE)
  set(${name}_FILTRESI "${filtre}" PARENT_SCOPE)
endfunction()

# morvena_test_tanim(<name> <definitions...>): definitions only the files of test <name> see. They
# name folders of this build, so those files are compiled on their own, and the batches of the
# program stay the same in every clone (the compiler cache keys on the definitions).
function(morvena_test_tanim name)
  set_property(GLOBAL APPEND PROPERTY MORVENA_TEST_TANIMLARI_${name} ${ARGN})
endfunction()

function(morvena_test_programi program)
  get_property(uyeler GLOBAL PROPERTY MORVENA_TEST_UYELERI_${program})
  set(kaynaklar)
  set(tekler)
  foreach(u IN LISTS uyeler)
    get_property(k GLOBAL PROPERTY MORVENA_TEST_KAYNAKLARI_${u})
    get_property(t GLOBAL PROPERTY MORVENA_TEST_TANIMLARI_${u})
    list(APPEND kaynaklar ${k})
    if(t)
      set_source_files_properties(${k} PROPERTIES COMPILE_DEFINITIONS "${t}")
      list(APPEND tekler ${k})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES kaynaklar)
  add_executable(${program} ${kaynaklar})
  target_link_libraries(${program} PRIVATE ${uyeler} morvena_test_destek GTest::gtest GTest::gmock)
  foreach(u IN LISTS uyeler)
    get_target_property(d ${u} MANUALLY_ADDED_DEPENDENCIES)
    if(d)
      add_dependencies(${program} ${d})
    endif()
  endforeach()
  if(NOT MORVENA_UNITY_BUILD)
    return()
  endif()
  # Batches include each file by its path from the source root, like the libraries' do.
  target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
  set(secilen ${kaynaklar})
  if(tekler)
    list(REMOVE_ITEM secilen ${tekler})
  endif()
  morvena_birlesik_yaz(${program} "${PROJECT_SOURCE_DIR}" ${secilen})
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
