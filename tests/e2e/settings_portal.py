#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
"""A stand-in for the desktop's settings portal on the session bus.

    settings_portal.py CLOCK_FORMAT
        Owns org.freedesktop.portal.Desktop and answers Read of
        org.freedesktop.portal.Settings at /org/freedesktop/portal/desktop
        as the portal does: org.gnome.desktop.interface clock-format is
        CLOCK_FORMAT, in a variant holding a variant; any other setting, and
        clock-format too when CLOCK_FORMAT is "none", is not found. Prints
        "ready" once it owns the name and "read NAMESPACE KEY" for each Read.
        Its own method org.marivelle.test.SettingsPortal.Change(s) at the
        same path sets clock-format and emits SettingChanged with it (the
        value in one variant), as the portal does when the user changes it,
        before it answers.

Runs until SIGTERM or SIGINT. Needs Debian's python3-gi (Gio).
"""

import signal
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
CONTROL = "org.marivelle.test.SettingsPortal"
NAMESPACE = "org.gnome.desktop.interface"
KEY = "clock-format"

INTERFACES = f"""
<node>
  <interface name="{SETTINGS}">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
  </interface>
  <interface name="{CONTROL}">
    <method name="Change">
      <arg type="s" name="value" direction="in"/>
    </method>
  </interface>
</node>
"""


def say(line):
    print(line, flush=True)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: settings_portal.py CLOCK_FORMAT|none")
    clock_format = None if sys.argv[1] == "none" else sys.argv[1]
    loop = GLib.MainLoop()
    status = 0

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        nonlocal clock_format
        if interface == SETTINGS and method == "Read":
            namespace, key = parameters.unpack()
            say(f"read {namespace} {key}")
            if namespace == NAMESPACE and key == KEY and clock_format is not None:
                inner = GLib.Variant("v", GLib.Variant("s", clock_format))
                invocation.return_value(GLib.Variant("(v)", (inner,)))
            else:
                invocation.return_dbus_error(
                    "org.freedesktop.portal.Error.NotFound", "Requested setting not found"
                )
        elif interface == CONTROL and method == "Change":
            (clock_format,) = parameters.unpack()
            connection.emit_signal(
                None, PATH, SETTINGS, "SettingChanged",
                GLib.Variant("(ssv)", (NAMESPACE, KEY, GLib.Variant("s", clock_format))),
            )
            say(f"changed {clock_format}")
            invocation.return_value(None)

    def on_bus(connection, _name):
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
        for interface in info.interfaces:
            connection.register_object(PATH, interface, on_call, None, None)

    def on_lost(_connection, _name):
        nonlocal status
        print(f"settings_portal.py: could not own {NAME}", file=sys.stderr)
        status = 1
        loop.quit()

    Gio.bus_own_name(
        Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.DO_NOT_QUEUE,
        on_bus, lambda _connection, _name: say("ready"), on_lost,
    )
    for number in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, loop.quit)
    loop.run()
    sys.exit(status)


if __name__ == "__main__":
    main()
