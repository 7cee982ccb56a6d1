#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
"""A stand-in for a desktop panel's tray on the session bus: the
StatusNotifierWatcher with a host registered, as KDE's and most other
panels offer it, and the host's side of the items and their menus.

Qt 6.4 shows a QSystemTrayIcon as a StatusNotifierItem only when, at the
first look of the process, org.kde.StatusNotifierWatcher answers
IsStatusNotifierHostRegistered with true; it then exports the item at
/StatusNotifierItem on a connection of its own and passes that
connection's unique name to RegisterStatusNotifierItem; the item's Menu
property names the com.canonical.dbusmenu object of its context menu.
Qt makes that choice once a process, at the first QSystemTrayIcon made
(or isSystemTrayAvailable() asked), so an end-to-end test starts the
watcher on its private session bus before the program (on the xcb
platform: the offscreen one never asks) and, with the query commands
(each a process of its own, on the bus of the environment), reads and
works the item as a panel would.

    sni_watcher.py serve [--no-host]
        Owns org.kde.StatusNotifierWatcher at /StatusNotifierWatcher.
        Accepts an item once its object answers for
        org.kde.StatusNotifierItem and lists it as SERVICE/PATH (KDE's
        form) until SERVICE leaves the bus. A host is registered from the
        start; with --no-host only once RegisterStatusNotifierHost was
        called, until that host leaves the bus. Prints "ready" once it owns
        the name, and one line for each change ("registered ITEM",
        "refused ITEM: WHY", "unregistered ITEM", "host registered NAME",
        "host unregistered NAME"). Runs until SIGTERM or SIGINT, which
        takes the watcher off the bus, as when the panel ends.

Queries, as sni_watcher.py [--item ITEM] [--timeout SECONDS] COMMAND;
ITEM is the first registered item unless --item names one:
    sni_watcher.py wait-watcher     until the watcher's name is owned
    sni_watcher.py wait-item        until an item is registered; prints it
    sni_watcher.py wait-no-item     until no item is registered
    sni_watcher.py items            prints the registered items, one a line
    sni_watcher.py tooltip          ITEM's ToolTip: its title on one line and
                                    its text on the next, the lines of each
                                    joined by " | "
    sni_watcher.py property NAME    one of ITEM's plain properties (Title,
                                    Status, IconName, Id, Category, Menu,
                                    ItemIsMenu...): its value
    sni_watcher.py icon             ITEM's IconName on the first line (empty
                                    without), then for each IconPixmap
                                    "WIDTHxHEIGHT DRAWN", DRAWN the number of
                                    its pixels that are not transparent
    sni_watcher.py activate [X Y]   calls ITEM's Activate (a click on it)
    sni_watcher.py menu [--under LABEL]
                                    AboutToShow, then the menu's entries (or
                                    those of the submenu LABEL) as
                                    "LABEL<tab>checked|unchecked<tab>
                                    enabled|disabled", one a line, in order;
                                    separators and hidden entries left out,
                                    mnemonics taken out of the labels (the
                                    form of atspi_probe.py menu)
    sni_watcher.py click LABEL      AboutToShow, then the entry LABEL (at any
                                    depth) clicked and the menu closed, as a
                                    panel does; fails for a disabled entry
Waits give up after --timeout seconds (10), as do calls. A query exits 1
with the reason on standard error when it fails.

A test drives it as:
    /usr/bin/python3 sni_watcher.py serve >"$dir/watcher.log" 2>&1 &
    watcher=$!
    (poll until grep -qx ready "$dir/watcher.log"), start the program,
    item=$(/usr/bin/python3 sni_watcher.py wait-item)
    /usr/bin/python3 sni_watcher.py --item "$item" click "Quit"
    kill "$watcher"; wait "$watcher"   (the panel goes away)

Needs Debian's python3-gi (Gio).
"""

import argparse
import re
import signal
import sys
import time

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"
MENU_INTERFACE = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"
BUS = "org.freedesktop.DBus"
POLL_SECONDS = 0.05

WATCHER_XML = f"""
<node>
  <interface name="{WATCHER}">
    <method name="RegisterStatusNotifierItem">
      <arg name="service" type="s" direction="in"/>
    </method>
    <method name="RegisterStatusNotifierHost">
      <arg name="service" type="s" direction="in"/>
    </method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>
"""


class Failure(Exception):
    pass


def say(line):
    print(line, flush=True)


# --- the watcher ---------------------------------------------------------------


class Watcher:
    def __init__(self, connection, standing_host):
        self.connection = connection
        self.standing_host = standing_host
        self.items = []  # "SERVICE/PATH", in the order registered
        self.hosts = set()
        self.watches = {}  # bus name -> NameOwnerChanged subscription

    def host_registered(self):
        return self.standing_host or bool(self.hosts)

    def emit(self, name, value=None):
        self.connection.emit_signal(
            None, WATCHER_PATH, WATCHER, name,
            None if value is None else GLib.Variant("(s)", (value,)))

    def watch(self, service):
        # Items and hosts go when their owner leaves the bus, as the panel's
        # watcher drops them.
        if service in self.watches:
            return
        self.watches[service] = self.connection.signal_subscribe(
            BUS, BUS, "NameOwnerChanged", "/org/freedesktop/DBus", service,
            Gio.DBusSignalFlags.NONE, self.owner_changed)

    def unwatch_unused(self, service):
        used = service in self.hosts or any(i.split("/", 1)[0] == service for i in self.items)
        if not used and service in self.watches:
            self.connection.signal_unsubscribe(self.watches.pop(service))

    def owner_changed(self, _connection, _sender, _path, _interface, _signal, parameters):
        service, _old, new = parameters.unpack()
        if new:
            return
        self.connection.signal_unsubscribe(self.watches.pop(service))
        for item in [i for i in self.items if i.split("/", 1)[0] == service]:
            self.items.remove(item)
            self.emit("StatusNotifierItemUnregistered", item)
            say(f"unregistered {item}")
        if service in self.hosts:
            self.hosts.discard(service)
            say(f"host unregistered {service}")
            if not self.host_registered():
                self.emit("StatusNotifierHostUnregistered")

    def register_item(self, sender, argument, invocation):
        # An item names its bus name (its object is then at the usual
        # path) or, on the caller's own connection, its object path.
        if argument.startswith("/"):
            service, path = sender, argument
        else:
            service, path = argument, ITEM_PATH
        item = service + path
        if item in self.items:
            invocation.return_value(None)
            return
        self.watch(service)

        # Listed only once its object answers, as KDE's watcher checks it.
        def checked(connection, result):
            try:
                connection.call_finish(result)
            except GLib.Error as error:
                say(f"refused {item}: {error.message}")
                self.unwatch_unused(service)
                invocation.return_dbus_error(
                    "org.freedesktop.DBus.Error.InvalidArgs",
                    f"no {ITEM_INTERFACE} at {item}: {error.message}")
                return
            if item not in self.items:
                self.items.append(item)
                self.emit("StatusNotifierItemRegistered", item)
                say(f"registered {item}")
            invocation.return_value(None)

        self.connection.call(
            service, path, PROPERTIES, "GetAll", GLib.Variant("(s)", (ITEM_INTERFACE,)),
            GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NO_AUTO_START, 5000, None, checked)

    def register_host(self, sender, argument, invocation):
        service = argument if argument and not argument.startswith("/") else sender
        was = self.host_registered()
        if service not in self.hosts:
            self.hosts.add(service)
            self.watch(service)
            say(f"host registered {service}")
        if not was:
            self.emit("StatusNotifierHostRegistered")
        invocation.return_value(None)

    def on_call(self, _connection, sender, _path, _interface, method, parameters, invocation):
        (argument,) = parameters.unpack()
        if method == "RegisterStatusNotifierItem":
            self.register_item(sender, argument, invocation)
        elif method == "RegisterStatusNotifierHost":
            self.register_host(sender, argument, invocation)

    def on_property(self, _connection, _sender, _path, _interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", self.items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", self.host_registered())
        if name == "ProtocolVersion":
            return GLib.Variant("i", 0)
        return None


def serve(args):
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    watcher = Watcher(connection, not args.no_host)
    info = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
    connection.register_object(WATCHER_PATH, info, watcher.on_call, watcher.on_property, None)
    loop = GLib.MainLoop()
    status = 0
    owned = False

    def acquired(_connection, _name):
        nonlocal owned
        owned = True
        say("ready")

    def lost(_connection, _name):
        nonlocal status
        what = "lost" if owned else "could not own"
        print(f"sni_watcher.py: {what} {WATCHER}", file=sys.stderr)
        status = 1
        loop.quit()

    # The object is there before the name is, so whoever sees the name can
    # read the properties.
    owner = Gio.bus_own_name_on_connection(
        connection, WATCHER, Gio.BusNameOwnerFlags.DO_NOT_QUEUE, acquired, lost)
    for number in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, loop.quit)
    loop.run()
    Gio.bus_unown_name(owner)
    connection.flush_sync(None)
    return status


# --- queries -------------------------------------------------------------------


class Bus:
    def __init__(self, timeout):
        self.connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.timeout = timeout

    def call(self, service, path, interface, method, arguments=None, reply=None):
        try:
            result = self.connection.call_sync(
                service, path, interface, method, arguments,
                None if reply is None else GLib.VariantType(reply),
                Gio.DBusCallFlags.NONE, int(self.timeout * 1000), None)
        except GLib.Error as error:
            raise Failure(f"{method} on {service}{path}: {error.message}") from None
        return result.unpack() if result is not None else ()

    def property(self, service, path, interface, name):
        (value,) = self.call(service, path, PROPERTIES, "Get",
                             GLib.Variant("(ss)", (interface, name)), "(v)")
        return value

    def has_owner(self, name):
        (owned,) = self.call(BUS, "/org/freedesktop/DBus", BUS, "NameHasOwner",
                             GLib.Variant("(s)", (name,)), "(b)")
        return owned

    def items(self):
        if not self.has_owner(WATCHER):
            raise Failure(f"no {WATCHER} on the bus")
        return self.property(WATCHER, WATCHER_PATH, WATCHER, "RegisteredStatusNotifierItems")

    def poll(self, condition, what):
        deadline = time.monotonic() + self.timeout
        while True:
            found = condition()
            if found:
                return found
            if time.monotonic() > deadline:
                raise Failure(f"{what} within {self.timeout:g} s")
            time.sleep(POLL_SECONDS)


def item_address(bus, item):
    """(service, path) of the item given, or of the first registered."""
    if item is None:
        items = bus.items()
        if not items:
            raise Failure("no item is registered")
        item = items[0]
    service, slash, path = item.partition("/")
    return service, slash + path if slash else ITEM_PATH


def joined(text):
    return " | ".join(text.splitlines())


def plain_label(label):
    # dbusmenu marks a mnemonic with "_" and writes a real one as "__".
    return re.sub(r"_(.)", r"\1", label)


def menu_layout(bus, service, path):
    """AboutToShow, as a panel sends before it opens the menu, then the
    whole layout: (menu path, root (id, properties, children))."""
    menu = bus.property(service, path, ITEM_INTERFACE, "Menu")
    if not menu or menu == "/":
        raise Failure(f"{service}{path} has no menu")
    bus.call(service, menu, MENU_INTERFACE, "AboutToShow", GLib.Variant("(i)", (0,)), "(b)")
    _revision, root = bus.call(service, menu, MENU_INTERFACE, "GetLayout",
                               GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
    return menu, root


def shown_entries(node):
    """The entries a menu shows, (id, properties, children) each."""
    _id, _properties, children = node
    return [c for c in children
            if c[1].get("visible", True) and c[1].get("type", "standard") != "separator"]


def find_entry(node, label):
    for entry in shown_entries(node):
        if plain_label(entry[1].get("label", "")) == label:
            return entry
        found = find_entry(entry, label)
        if found:
            return found
    return None


def query(args):
    bus = Bus(args.timeout)
    command = args.command
    if command == "wait-watcher":
        bus.poll(lambda: bus.has_owner(WATCHER), f"no {WATCHER} on the bus")
    elif command == "wait-item":
        say(bus.poll(lambda: bus.has_owner(WATCHER) and bus.items(),
                     "no item registered")[0])
    elif command == "wait-no-item":
        bus.poll(lambda: not bus.items(), "the items stayed registered")
    elif command == "items":
        for item in bus.items():
            say(item)
    else:
        service, path = item_address(bus, args.item)

        def get(name):
            return bus.property(service, path, ITEM_INTERFACE, name)

        if command == "tooltip":
            _icon, _pixmaps, title, text = get("ToolTip")
            say(joined(title))
            say(joined(text))
        elif command == "property":
            value = get(args.name)
            if isinstance(value, bool):
                value = "true" if value else "false"
            elif not isinstance(value, (str, int)):
                raise Failure(f"{args.name} is no plain property")
            say(str(value))
        elif command == "icon":
            say(get("IconName"))
            for width, height, argb in get("IconPixmap"):
                # ARGB32 in network byte order: alpha is each pixel's first byte.
                drawn = sum(1 for alpha in argb[0::4] if alpha)
                say(f"{width}x{height} {drawn}")
        elif command == "activate":
            bus.call(service, path, ITEM_INTERFACE, "Activate",
                     GLib.Variant("(ii)", (args.x, args.y)))
        elif command == "menu":
            _menu, node = menu_layout(bus, service, path)
            if args.under is not None:
                node = find_entry(node, args.under)
                if node is None:
                    raise Failure(f"no entry {args.under!r} in the menu")
            for _id, properties, _children in shown_entries(node):
                check = "checked" if properties.get("toggle-state", -1) == 1 else "unchecked"
                enabled = "enabled" if properties.get("enabled", True) else "disabled"
                say(f"{plain_label(properties.get('label', ''))}\t{check}\t{enabled}")
        elif command == "click":
            menu, node = menu_layout(bus, service, path)
            entry = find_entry(node, args.label)
            if entry is None:
                raise Failure(f"no entry {args.label!r} in the menu")
            if not entry[1].get("enabled", True):
                raise Failure(f"the entry {args.label!r} is disabled")
            stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
            for target, event in ((entry[0], "clicked"), (0, "closed")):
                try:
                    bus.call(service, menu, MENU_INTERFACE, "Event",
                             GLib.Variant("(isvu)", (target, event, GLib.Variant("i", 0), stamp)))
                except Failure:
                    # An entry that ends the program (Quit) may end it
                    # before the answer goes out.
                    if bus.has_owner(service):
                        raise
                    break
    return 0


def parse(argv):
    parser = argparse.ArgumentParser(
        prog="sni_watcher.py", description="A StatusNotifierWatcher stand-in and its queries.")
    parser.add_argument("--item", help="the item, SERVICE/PATH as registered")
    parser.add_argument("--timeout", type=float, default=10.0, help="seconds for a wait or call")
    commands = parser.add_subparsers(dest="command", required=True)
    served = commands.add_parser("serve")
    served.add_argument("--no-host", action="store_true")
    for name in ("wait-watcher", "wait-item", "wait-no-item", "items", "tooltip", "icon"):
        commands.add_parser(name)
    commands.add_parser("property").add_argument("name")
    activated = commands.add_parser("activate")
    activated.add_argument("x", type=int, nargs="?", default=0)
    activated.add_argument("y", type=int, nargs="?", default=0)
    commands.add_parser("menu").add_argument("--under")
    commands.add_parser("click").add_argument("label")
    return parser.parse_args(argv)


def main():
    args = parse(sys.argv[1:])
    if args.command == "serve":
        sys.exit(serve(args))
    try:
        sys.exit(query(args))
    except Failure as failure:
        sys.exit(f"sni_watcher.py {args.command}: {failure}")


if __name__ == "__main__":
    main()
