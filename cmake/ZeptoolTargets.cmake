# Helpers that give every target of the project the same flags and layout.

# Project code compiles with warnings on; ZEPTOOL_WERROR (set by the presets) makes them errors.
function(zeptool_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    if(ZEPTOOL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# zeptool_library(<folder> SOURCES ... [DEPS ...] [QT])
# One static library per src/ folder, named zeptool_<folder>. Headers are included as
# "<folder>/<unit>.h" from the src/ root.
function(zeptool_library folder)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
    set(target zeptool_${folder})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(ARG_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
    # A library's files share most of their headers (Qt's above all): sixteen to a batch.
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
    zeptool_warnings(${target})
endfunction()

# zeptool_test(<name> SOURCES ... [DEPS ...] [LABELS ...] [GUI] [TIMEOUT seconds])
# One GoogleTest executable, registered in CTest as one test: starting a process costs far more
# than most test cases (Qt and the sanitizers initialise each time), so the cases of a suite run
# in one process. With ZEPTOOL_TEST_EACH_CASE on, every case is registered on its own, for
# `ctest -R <case>` while working on a few of them.
# GUI tests run on Qt's offscreen platform and get a QApplication from the shared main.
option(ZEPTOOL_TEST_EACH_CASE "Register every GoogleTest case in CTest on its own" OFF)
# Every target's sources compile in batches (eight files; sixteen in a library), one compiler run each: the headers a batch
# shares (Qt, GoogleTest, the standard library) are read once a batch instead of once a file,
# which more than halves the time of a clean build. Files of one target therefore keep the names
# of their file-local helpers apart; a file that cannot is marked SKIP_UNITY_BUILD_INCLUSION in
# its folder's CMakeLists.txt. Off while working on a single file, for the shortest rebuild.
option(ZEPTOOL_UNITY "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${ZEPTOOL_UNITY})

function(zeptool_test name)
    cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock)
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE zeptool_test_main_gui)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # The code under test keeps the build's optimisation; the test code itself (GoogleTest's
    # macros expand into a great deal of it) compiles in two thirds of the time at -O1.
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
    zeptool_warnings(${name})
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    if(ZEPTOOL_TEST_EACH_CASE)
        if(NOT ARG_TIMEOUT)
            set(ARG_TIMEOUT 60)
        endif()
        # One variable per property: gtest_discover_tests splits a list value of ENVIRONMENT
        # into separate arguments, which would lose every variable after the first.
        gtest_discover_tests(${name}
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       ENVIRONMENT_MODIFICATION
                           "ZEPTOOL_TEST_DATA=set:${PROJECT_SOURCE_DIR}/tests/data")
    else()
        if(NOT ARG_TIMEOUT)
            set(ARG_TIMEOUT 600)
        endif()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEPTOOL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
    endif()
endfunction()
