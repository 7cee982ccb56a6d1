# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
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

# Every test's time limit is a few times what it takes in the normal build on
# a quiet 2-core machine, so a hung test ends in seconds, not minutes. A
# slower build stretches them all, and the end-to-end tests' own waits, by a
# whole factor: the sanitizer builds by 2 unless told otherwise.
if(MARIVELLE_SANITIZE OR MARIVELLE_FUZZERS)
    set(default_scale 2)
else()
    set(default_scale 1)
endif()
if(DEFINED ENV{MARIVELLE_TEST_TIMEOUT_SCALE})
    set(default_scale $ENV{MARIVELLE_TEST_TIMEOUT_SCALE})
endif()
set(MARIVELLE_TEST_TIMEOUT_SCALE ${default_scale} CACHE STRING
    "Factor on every test's time limit and on the end-to-end tests' waits")
if(NOT MARIVELLE_TEST_TIMEOUT_SCALE MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "MARIVELLE_TEST_TIMEOUT_SCALE must be a whole number from 1")
endif()

# marivelle_test_timeout(TEST SECONDS [SANITIZED SECONDS]): TEST's limit in
# the normal build. A test the sanitizers slow down far more than the rest
# names its limit under them too, as at their default scale of 2.
function(marivelle_test_timeout name seconds)
    cmake_parse_arguments(ARG "" "SANITIZED" "" ${ARGN})
    if(ARG_SANITIZED AND (MARIVELLE_SANITIZE OR MARIVELLE_FUZZERS))
        math(EXPR limit "${ARG_SANITIZED} * ${MARIVELLE_TEST_TIMEOUT_SCALE} / 2")
    else()
        math(EXPR limit "${seconds} * ${MARIVELLE_TEST_TIMEOUT_SCALE}")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${limit})
    # QtTest ends a test function after 5 minutes of its own accord, which a
    # long one under the sanitizers may need: the test's limit holds instead.
    math(EXPR limit_ms "${limit} * 1000")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=${limit_ms})
endfunction()

# marivelle_add_unprivileged_run(TEST): TEST once more as the user nobody,
# named TEST_unprivileged, where ctest runs as root (as in CI): permission
# cases a root run skips are tried too.
function(marivelle_add_unprivileged_run name)
    get_test_property(${name} ENVIRONMENT environment)
    get_test_property(${name} TIMEOUT timeout)
    get_test_property(${name} LABELS labels)
    add_test(NAME ${name}_unprivileged
        COMMAND ${PROJECT_SOURCE_DIR}/tests/support/as_unprivileged.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_unprivileged PROPERTIES
        ENVIRONMENT "${environment}" SKIP_RETURN_CODE 77 TIMEOUT ${timeout} LABELS "${labels}")
endfunction()

# marivelle_add_test(NAME SOURCES... [LIBS...] [ENV...] [TIMEOUT SECONDS]): a
# QtTest program, labelled unit; 20 s unless it names its own limit.
function(marivelle_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${MARIVELLE_TEST_ENV};MARIVELLE_TEST_TIMEOUT_SCALE=${MARIVELLE_TEST_TIMEOUT_SCALE};XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/tests/cache-home/${name};${ARG_ENV}"
        LABELS unit)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 20)
    endif()
    marivelle_test_timeout(${name} ${ARG_TIMEOUT})
endfunction()
