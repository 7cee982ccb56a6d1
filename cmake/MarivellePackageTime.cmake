# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE): a
# package made again from the same sources is the same, byte for byte. CPack
# gives every file, folder and archive member the time SOURCE_DATE_EPOCH
# names, and the time of packing when it is unset; so unset, it is set here,
# to the last commit's time, or outside a git checkout (a source archive) to
# the time of the changelog's newest entry, as Debian's own builds take it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(COMMAND git -C "${CPACK_MARIVELLE_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT epoch MATCHES "^[0-9]+$")
        execute_process(COMMAND dpkg-parsechangelog -l "${CPACK_MARIVELLE_SOURCE_DIR}/data/changelog"
            -S Timestamp
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(epoch MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    else()
        message(WARNING "Neither git nor the changelog gave a time: the package "
            "carries the time of packing (set SOURCE_DATE_EPOCH)")
    endif()
endif()
