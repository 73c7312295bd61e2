# morvena_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static, position-independent library per subsystem folder; headers are included from src/.
function(morvena_library name)
  cmake_parse_arguments(ML "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ML_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ML_PUBLIC_LIBS} PRIVATE ${ML_PRIVATE_LIBS})
endfunction()

# morvena_test(<name> SOURCES ... LIBS ...)
# A GoogleTest program registered with CTest; runs offscreen with the source assets.
function(morvena_test name)
  cmake_parse_arguments(MT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${MT_SOURCES})
  target_link_libraries(${name} PRIVATE ${MT_LIBS} morvena_test_destek GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MORVENA_ASSETS=${PROJECT_SOURCE_DIR}/assets;MORVENA_DATA_DIR=${MORVENA_DATA_DIR}"
    TIMEOUT 300)
endfunction()
