# zeptool_fuzz_target(<name> SOURCES ... [DEPS ...])
# One libFuzzer executable (configured with ZEPTOOL_FUZZ, preset "asan"). Its seed inputs are
# the files of fuzz/corpus/<name>/; fuzz/run.sh runs every target listed in
# <build>/fuzz/targets.txt, which zeptool_fuzz_write_target_list() writes.
function(zeptool_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    if(NOT IS_DIRECTORY ${corpus})
        message(FATAL_ERROR "Fuzz target ${name} has no seed corpus in ${corpus}")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    zeptool_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY ZEPTOOL_FUZZ_TARGETS ${name})
endfunction()

# Writes "<name> <executable> <corpus folder>" per target and adds fuzz_targets, which builds
# them all. Called once, after the last zeptool_fuzz_target().
function(zeptool_fuzz_write_target_list)
    get_property(targets GLOBAL PROPERTY ZEPTOOL_FUZZ_TARGETS)
    set(lines "")
    foreach(target IN LISTS targets)
        string(APPEND lines
               "${target} $<TARGET_FILE:${target}> ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target}\n")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/targets.txt CONTENT "${lines}")
    add_custom_target(fuzz_targets DEPENDS ${targets})
endfunction()
