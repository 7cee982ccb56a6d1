# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The two build trees scripts/run, scripts/test and scripts/fuzz share, each
# with the one set of settings every script configures it with: a script
# that configured a tree otherwise would have the next build all of it again.
#
#   build/       gcc, RelWithDebInfo: the program, its tests, the benchmarks.
#   build-asan/  clang, -O1 with AddressSanitizer, UBSan and libFuzzer's
#                coverage in every library: the tests once more, and the
#                fuzzers of fuzz/ linked beside them.
# Both treat warnings as errors, so either compiler's warnings are caught.
# libFuzzer's coverage makes the sanitizer tests about a tenth slower (up to
# three quarters for a test spent in our own parsing code), much less than a
# third tree for the fuzzers would cost to build.
# Both keep line tables only (-g1, -gline-tables-only): a failing test's or
# a sanitizer's backtrace still names file and line, and full debug
# information would make the compiler's work a third longer. A tree of your
# own for the debugger: cmake -S . -B build-debug -DCMAKE_BUILD_TYPE=Debug.

# shellcheck disable=SC2034 # read by scripts/test
MARIVELLE_NORMAL_TREE=build
MARIVELLE_NORMAL_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DMARIVELLE_WERROR=ON)

MARIVELLE_SANITIZER_TREE=build-asan
MARIVELLE_SANITIZER_ARGS=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
    "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" -DMARIVELLE_WERROR=ON -DMARIVELLE_FUZZERS=ON
    -DMARIVELLE_BENCHMARKS=OFF)

# configure_tree DIR [CMAKE_ARGS...]: configures DIR with its settings and any
# more given. A tree left by another compiler (build-asan/ was once gcc's)
# is started afresh: CMake cannot switch a configured tree's compiler.
configure_tree() {
    local dir=$1
    shift
    local -a args
    if [[ $dir == "$MARIVELLE_SANITIZER_TREE" ]]; then
        args=("${MARIVELLE_SANITIZER_ARGS[@]}")
        if [[ -f $dir/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' \
            "$dir/CMakeCache.txt"; then
            echo "$dir/ was configured for another compiler: starting it afresh"
            rm -rf "${dir:?}/CMakeCache.txt" "$dir/CMakeFiles"
        fi
    else
        args=("${MARIVELLE_NORMAL_ARGS[@]}")
    fi
    cmake -S . -B "$dir" "${args[@]}" "$@"
}
