# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Sourced first by a test that mounts file systems: runs the test again in a
# mount namespace of its own, where mounting is allowed (as root, as in CI),
# so that what it mounts is seen by nothing else and goes with the test
# however it ends. Elsewhere the test runs as it is and finds mounting
# refused. MARIVELLE_E2E_OWN_MOUNTS is "namespace" in the namespace: only
# there may a test mount over a file of the machine's.
if [[ -z ${MARIVELLE_E2E_OWN_MOUNTS:-} ]]; then
    export MARIVELLE_E2E_OWN_MOUNTS=tried
    if unshare --mount --propagation private true 2>/dev/null; then
        MARIVELLE_E2E_OWN_MOUNTS=namespace exec unshare --mount --propagation private bash "$0" "$@"
    fi
fi
