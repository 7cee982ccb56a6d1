# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# Sourced first, before lib.sh, by the end-to-end tests that read the program
# over the AT-SPI bus, as a screen reader does.
#
# The test runs again on a private session bus of its own (dbus-run-session),
# on which the accessibility bus is started, with a home and runtime folder
# of its own: without XDG_RUNTIME_DIR the bus launcher puts its socket at one
# fixed place in the home folder, which parallel runs would share. DISPLAY is
# taken away: the launcher would publish its address on the root window of
# the desktop the test was started from. Of the machine's services the bus
# starts only the accessibility bus and dconf, where the bus launcher keeps
# the switch (in the test's own home): a desktop portal started on it would
# answer the program from settings that are not the test's (the 12/24-hour
# setting, say); a test that wants a portal puts its own stand-in there.
if [[ -z ${MARIVELLE_E2E_OWN_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || {
        echo "FAIL: $(basename "$0" .sh): dbus-run-session is missing (Debian package dbus)" >&2
        exit 1
    }
    bus_home=$(mktemp -d "${TMPDIR:-/tmp}/marivelle-e2e-bus.XXXXXX")
    trap 'rm -rf "$bus_home"' EXIT
    mkdir "$bus_home/services"
    IFS=: read -ra data_dirs <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    for service in org.a11y.Bus ca.desrt.dconf; do
        for dir in "${data_dirs[@]}"; do
            if [[ -f $dir/dbus-1/services/$service.service ]]; then
                ln -s "$dir/dbus-1/services/$service.service" "$bus_home/services/"
                break
            fi
        done
    done
    # The session bus's usual configuration, with that one folder of services.
    cat >"$bus_home/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=$bus_home</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$bus_home/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    status=0
    env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME \
        -u XDG_DATA_HOME HOME="$bus_home" XDG_RUNTIME_DIR="$bus_home" MARIVELLE_E2E_OWN_BUS=1 \
        dbus-run-session --config-file="$bus_home/session.conf" -- bash "$0" "$@" || status=$?
    exit "$status"
fi

# enable_accessibility: switches assistive technology on, as a screen reader
# does, before the program starts: Qt 6.4 reads the switch only then. The
# call starts the accessibility bus launcher through the session bus.
enable_accessibility() {
    local a11y=(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus)
    "${a11y[@]}" org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:IsEnabled variant:boolean:true >/dev/null ||
        fail "could not switch accessibility on (is at-spi2-core installed?)"
    "${a11y[@]}" org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus has no address"
}

# require_atspi_probe: sets PROBE, the command that reads the bus, once what
# it needs is there (call it after lib.sh).
require_atspi_probe() {
    # Debian's python3-pyatspi is installed for Debian's own interpreter.
    PROBE=(/usr/bin/python3 "$E2E_LIB_DIR/atspi_probe.py")
    "${PROBE[0]}" -c 'import pyatspi' 2>/dev/null ||
        fail "pyatspi is missing (Debian packages python3-pyatspi, at-spi2-core)"
}
