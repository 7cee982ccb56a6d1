# Test helpers: every test is one executable run by ctest. Widget tests get the
# offscreen platform and a pinned 96 DPI so pixel positions are reproducible;
# an empty data home keeps a skin or cursor of the user's own out of them.
set(MARIVELLE_TEST_ENV
    XDG_DATA_HOME=${PROJECT_BINARY_DIR}/tests/empty-data-home
    QT_QPA_PLATFORM=offscreen
    QT_FONT_DPI=96
    QT_SCALE_FACTOR=1
    QT_ENABLE_HIGHDPI_SCALING=0
    LC_ALL=C.UTF-8
    TZ=Europe/Berlin)

# marivelle_add_unprivileged_run(TEST): TEST once more as the user nobody,
# named TEST_unprivileged, where ctest runs as root (as in CI): permission
# cases a root run skips are tried too.
function(marivelle_add_unprivileged_run name)
    get_test_property(${name} ENVIRONMENT environment)
    add_test(NAME ${name}_unprivileged
        COMMAND ${PROJECT_SOURCE_DIR}/tests/support/as_unprivileged.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_unprivileged PROPERTIES
        ENVIRONMENT "${environment}" SKIP_RETURN_CODE 77 TIMEOUT 120)
endfunction()

function(marivelle_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${MARIVELLE_TEST_ENV};${ARG_ENV}"
        TIMEOUT 120)
endfunction()
