#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
"""A small screen-reader stand-in: checks the running program over the AT-SPI bus.

Everything is read and done over the accessibility bus, as Orca would, never
in the program's own process: what Qt holds in-process and what its bridge
puts on the bus have differed before.

    atspi_probe.py selection --pid PID --window WID --checked NAME...
        The selection window is a frame named after the program; each row of
        the zone list is a check box (or checkable), checked exactly when it
        is named by --checked; the row's toggle action checks the first
        unchecked row and then unchecks it again, and Space (typed into WID
        with xdotool) checks the second row. Every change is seen over the
        bus and announced by an object:state-changed:checked event. Prints
        the names of the rows checked in the end, one a line.
    atspi_probe.py board --pid PID --window WID --checked NAME...
        Return typed into the selection window WID opens the board: a frame
        named after the program, announced by window:activate, with the Add
        More and Close buttons, a label for each zone named and an image for
        its clock; free slots have no image.
    atspi_probe.py find --pid PID --window WID --typed TEXT --row NAME --place PLACE
                        --candidate START --no-match TEXT
        Typing TEXT into the selection window WID (xdotool) opens the find
        bar: a focused text field named "Find a place" holding TEXT, and a
        list "Places found" of candidates whose first, which begins with
        START, gets the focus (announced); the field's description,
        announced by a description change, is that candidate too. The row NAME's own
        description names PLACE. Typing "xq" more makes the description the
        no-match text (announced, and a label showing it); Escape closes the
        bar and gives the list the focus again. Typing TEXT again and Return
        closes the bar and makes the row NAME the focused one, showing.
    atspi_probe.py in-sight --pid PID
        The selection window's first checked row is showing (in the list's
        sight) and focused once the window is, and the list's first row,
        far from it, is not; prints the checked row's name.
    atspi_probe.py message --pid PID
        Waits for a message box of the program (an alert or a dialog that
        is showing) and prints the text of its labels, one a label.
    atspi_probe.py clocks --pid PID
        Prints each clock of the shown board as its name, a tab and its
        description, the description's lines joined by " | ".
    atspi_probe.py tooltip --pid PID
        Waits for a tool tip of the program that is showing and prints its
        text, its lines joined by " | ".
    atspi_probe.py menu --pid PID
        With the program's menu open, types Down (its first entry gets the
        focus, which the bus announces) and prints each entry of the menu
        of the focused entry as its name, a tab, "checked" or "unchecked",
        a tab and "enabled" or "disabled". The menu stays open, its first entry active.
    atspi_probe.py texts --pid PID --button NAME
        Waits for a window of the program that is showing and has a push
        button named NAME, and prints what a reader meets in it, one object
        a line: its role, a tab and its name (the window itself first).

Debian's python3-pyatspi runs under Debian's own /usr/bin/python3. Exits 1
with the reason on standard error when a check fails.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Marivelle"
LIST_NAME = "Time zones"
# One limit for every wait, as in lib.sh: what is waited for comes at once on a
# quiet machine; MARIVELLE_TEST_TIMEOUT_SCALE stretches it for a slow build.
TIMEOUT = 15.0 * int(os.environ.get("MARIVELLE_TEST_TIMEOUT_SCALE", "1"))


class ProbeFailure(Exception):
    pass


def pump(seconds):
    """Lets libatspi deliver what the bus sent, for about that long."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_until(what, find, timeout=TIMEOUT):
    """Polls find() until it returns something true; fails naming what."""
    deadline = time.monotonic() + timeout
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() >= deadline:
            raise ProbeFailure(f"no {what} within {timeout:g} s")
        pump(0.05)


def states(accessible):
    """The state names as the bus tells them now (no cached copy)."""
    accessible.clearCache()
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def describe(accessible):
    return f"{accessible.getRoleName()} '{accessible.name}' {sorted(states(accessible))}"


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible, depth=6):
    for child in children(accessible):
        yield child
        if depth > 1:
            yield from descendants(child, depth - 1)


def find_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def shown_frame(app, containing, planning=False):
    """The top-level object that is showing and has a push button named
    `containing`, checked to be a frame named after the program (or, with
    planning, named so while it plans a moment)."""
    for window in children(app):
        if "showing" not in states(window):
            continue
        if any(
            d.getRole() == pyatspi.ROLE_PUSH_BUTTON and d.name == containing
            for d in descendants(window)
        ):
            named = window.name == TITLE or (
                planning and window.name.startswith(f"{TITLE} — planning: ")
            )
            if window.getRole() != pyatspi.ROLE_FRAME or not named:
                raise ProbeFailure(f"the window is {describe(window)}, not a frame '{TITLE}'")
            return window
    return None


class CheckEvents:
    """Records object:state-changed:checked events: (row name, detail1)."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self._record, "object:state-changed:checked")

    def _record(self, event):
        self.seen.append((event.source.name, event.detail1))

    def expect(self, name, checked, why):
        wanted = (name, 1 if checked else 0)
        try:
            wait_until("event", lambda: wanted in self.seen)
        except ProbeFailure:
            raise ProbeFailure(
                f"{why}: no object:state-changed:checked {wanted[1]} for '{name}' "
                f"within {TIMEOUT:g} s; events seen: {self.seen}"
            ) from None
        self.seen.remove(wanted)


def expect_checked(row, checked, why):
    have = states(row)
    if ("checked" in have) != checked:
        raise ProbeFailure(f"{why}: over the bus the row is {describe(row)}")


def toggle(row):
    action = row.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Toggle" not in names:
        raise ProbeFailure(f"'{row.name}' has no Toggle action, only {names}")
    action.doAction(names.index("Toggle"))


def wait_for_app(pid):
    return wait_until(f"process {pid} on the accessibility bus", lambda: find_app(pid))


def check_selection(args):
    events = CheckEvents()  # first, so Qt knows a reader listens
    app = wait_for_app(args.pid)
    frame = wait_until("selection window", lambda: shown_frame(app, "Display"))
    lists = [d for d in descendants(frame) if d.getRole() == pyatspi.ROLE_LIST]
    zone_list = next((d for d in lists if d.name == LIST_NAME), None)
    if zone_list is None:
        raise ProbeFailure(f"no list '{LIST_NAME}' in {describe(frame)}")
    rows = children(zone_list)
    if len(rows) < 2:
        raise ProbeFailure(f"the list has {len(rows)} rows")

    for row in rows:
        have = states(row)
        if row.getRole() != pyatspi.ROLE_CHECK_BOX and "checkable" not in have:
            raise ProbeFailure(f"a reader cannot tell the row is a check box: {describe(row)}")
        expect_checked(row, row.name in args.checked, "at start")
    print(f"{len(rows)} rows are check boxes, checked: {args.checked}", file=sys.stderr)

    # The toggle action, over the bus, on the first row not checked.
    row = next(r for r in rows if "checked" not in states(r))
    toggle(row)
    expect_checked(row, True, "after its toggle action")
    events.expect(row.name, True, "after the toggle action")
    toggle(row)
    expect_checked(row, False, "after its toggle action again")
    events.expect(row.name, False, "after the toggle action again")

    # Space on the second row, typed as a person would.
    second = rows[1]
    was_checked = "checked" in states(second)
    subprocess.run(["xdotool", "windowactivate", "--sync", args.window], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "Home", "Down", "space"], check=True)
    events.expect(second.name, not was_checked, "after Space on the second row")
    expect_checked(second, not was_checked, "after Space")

    for row in rows:
        if "checked" in states(row):
            print(row.name)


def check_clocks(board, zones):
    """Each shown clock is an image named by its zone's label, labelled by
    that label, and reads the time it shows as hours and minutes. A free
    slot has no image at all, not even a hidden one."""
    images = [d for d in descendants(board) if d.getRole() == pyatspi.ROLE_IMAGE]
    others = [describe(d) for d in images if d.name not in zones]
    if others:
        raise ProbeFailure(f"images that are no checked zone's clock: {others}")
    for zone in zones:
        clock = next((d for d in images if d.name == zone), None)
        if clock is None:
            raise ProbeFailure(
                f"no clock named '{zone}'; images: {[describe(d) for d in images]}"
            )
        # The description tells the slot's day, date and time first.
        first = clock.description.split("\n")[0]
        if not re.search(r"\d{1,2}:\d{2}", first):
            raise ProbeFailure(f"clock '{zone}' reads '{clock.description}', not its time")
        labels = [
            target.name
            for relation in clock.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for target in (relation.getTarget(i) for i in range(relation.getNTargets()))
        ]
        if zone not in labels:
            raise ProbeFailure(f"clock '{zone}' is labelled by {labels}, not by its label")
        print(f"clock '{zone}' reads {clock.description}", file=sys.stderr)


def check_board(args):
    activated = []
    pyatspi.Registry.registerEventListener(
        lambda event: activated.append(event.source), "window:activate"
    )
    app = wait_for_app(args.pid)
    subprocess.run(["xdotool", "windowactivate", "--sync", args.window], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=True)
    board = wait_until("board", lambda: shown_frame(app, "Add More Time Zone(s)"))
    # Orca presents a window when it is activated, and the bridge tells only
    # of frames' activation.
    wait_until("window:activate from the board", lambda: board in activated)
    names = {d.name for d in descendants(board)}
    for wanted in ["Close", *args.checked]:
        if wanted not in names:
            raise ProbeFailure(f"nothing named '{wanted}' on the board; it has {sorted(names)}")
    check_clocks(board, args.checked)


def type_into(window, *keys):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def check_find(args):
    descriptions = []
    focused = []
    pyatspi.Registry.registerEventListener(
        lambda e: descriptions.append((e.source.name, e.source.description)),
        "object:property-change:accessible-description",
    )
    pyatspi.Registry.registerEventListener(
        lambda e: focused.append(e.source) if e.detail1 else None, "object:state-changed:focused"
    )
    app, frame, zone_list = selection_list(args.pid)
    row = next((r for r in children(zone_list) if r.name == args.row), None)
    if row is None:
        raise ProbeFailure(f"no row '{args.row}'")
    if args.place not in row.description:
        raise ProbeFailure(f"the row's description does not name {args.place}: {row.description!r}")

    type_into(args.window, *[c if c != " " else "space" for c in args.typed])

    def field():
        for d in descendants(frame, depth=8):
            if d.getRole() in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT) and d.name == "Find a place":
                if {"showing", "focused"} <= states(d):
                    return d
        return None

    try:
        entry = wait_until("focused find field 'Find a place'", field)
    except ProbeFailure:
        seen = [describe(d) for d in descendants(frame, depth=8) if "showing" in states(d)]
        raise ProbeFailure(
            f"no focused find field 'Find a place' within {TIMEOUT:g} s; showing: "
            + "; ".join(seen[-12:])
        ) from None
    text = entry.queryText()
    typed = text.getText(0, text.characterCount)
    if typed != args.typed:
        raise ProbeFailure(f"the field holds {typed!r}, not {args.typed!r}")
    wait_until(
        f"a description beginning '{args.candidate}' on the field",
        lambda: entry.description.startswith(args.candidate),
    )
    first = entry.description
    wait_until(
        "announcement of the candidate lit",
        lambda: ("Find a place", first) in descriptions,
    )

    # A popup is no child of the application on the bus: a reader meets
    # the candidates as the focus moves to them.
    def lit_candidate():
        for source in list(focused):
            try:
                parent = source.parent
                if source.name == first and parent is not None and parent.name == "Places found":
                    return source
            except Exception:  # an object gone by now
                continue
        return None

    try:
        wait_until("the first candidate focused in a list 'Places found'", lit_candidate)
    except ProbeFailure:
        seen = []
        for source in list(focused)[-8:]:
            try:
                seen.append(f"{describe(source)} in '{source.parent.name if source.parent else ''}'")
            except Exception:
                seen.append("(gone)")
        raise ProbeFailure(
            f"no focus on the candidate {first!r} in 'Places found'; focus went to: " + "; ".join(seen)
        ) from None

    type_into(args.window, "x", "q")  # two letters off: one is forgiven as a typo
    wait_until(
        f"announcement '{args.no_match}'",
        lambda: ("Find a place", args.no_match) in descriptions,
    )
    if entry.description != args.no_match:
        raise ProbeFailure(f"after no match the field's description is {entry.description!r}")
    labels = [
        d
        for d in descendants(frame, depth=8)
        if d.getRole() == pyatspi.ROLE_LABEL and d.name == args.no_match and "showing" in states(d)
    ]
    if not labels:
        raise ProbeFailure(f"no label '{args.no_match}' showing")

    type_into(args.window, "Escape")
    wait_until("field gone after Escape", lambda: field() is None)
    wait_until("focus back in the list", lambda: any(
        "focused" in states(r) for r in children(zone_list)) or "focused" in states(zone_list))

    type_into(args.window, *[c if c != " " else "space" for c in args.typed])
    wait_until("the field again", field)
    type_into(args.window, "Return")
    wait_until("field gone after Return", lambda: field() is None)
    wait_until(
        f"row '{args.row}' focused and showing",
        lambda: {"focused", "showing"} <= states(row),
    )


def selection_list(pid):
    """The program, its selection window and the window's zone list."""
    app = wait_for_app(pid)
    frame = wait_until("selection window", lambda: shown_frame(app, "Display"))
    zone_list = next(
        (d for d in descendants(frame) if d.getRole() == pyatspi.ROLE_LIST and d.name == LIST_NAME),
        None,
    )
    if zone_list is None:
        raise ProbeFailure(f"no list '{LIST_NAME}' in {describe(frame)}")
    return app, frame, zone_list


def check_in_sight(args):
    _, _, zone_list = selection_list(args.pid)
    checked = wait_until(
        "a checked row", lambda: next((r for r in children(zone_list) if "checked" in states(r)), None)
    )
    wait_until(
        f"checked row '{checked.name}' showing and focused",
        lambda: {"showing", "focused"} <= states(checked),
    )
    # Far from it, the list's first row is out of sight: "showing" means something.
    first = children(zone_list)[0]
    if first != checked and "showing" in states(first):
        raise ProbeFailure(f"the first row '{first.name}' shows too: is the list that short?")
    print(checked.name)


def shown_message(app):
    for window in children(app):
        if "showing" in states(window) and window.getRole() in (
            pyatspi.ROLE_ALERT,
            pyatspi.ROLE_DIALOG,
        ):
            return window
    return None


def read_message(args):
    app = wait_for_app(args.pid)
    box = wait_until("message box", lambda: shown_message(app))
    texts = [d.name for d in descendants(box) if d.getRole() == pyatspi.ROLE_LABEL and d.name]
    if not texts:
        raise ProbeFailure(f"the message box has no text: {describe(box)}")
    print("\n".join(texts))


def shown_board(app):
    return wait_until("board", lambda: shown_frame(app, "Add More Time Zone(s)", planning=True))


def one_line(text):
    return " | ".join(text.split("\n"))


def read_clocks(args):
    board = shown_board(wait_for_app(args.pid))
    for clock in descendants(board):
        if clock.getRole() == pyatspi.ROLE_IMAGE and "showing" in states(clock):
            clock.clearCache()
            print(f"{clock.name}\t{one_line(clock.description)}")


def shown_role(app, roles):
    for window in children(app):
        for candidate in [window, *descendants(window, 3)]:
            if candidate.getRole() in roles and "showing" in states(candidate):
                return candidate
    return None


def read_tooltip(args):
    app = wait_for_app(args.pid)
    tip = wait_until("tool tip", lambda: shown_role(app, (pyatspi.ROLE_TOOL_TIP,)))
    texts = [tip.name] + [d.name for d in descendants(tip) if d.name]
    print(one_line(next((t for t in texts if t), "")))


def settled_focus(focused, quiet=1.0):
    """The entry focused last, once no focus event came for QUIET seconds."""
    seen = len(focused)
    while True:
        pump(quiet)
        if len(focused) == seen:
            return focused[-1]
        seen = len(focused)


def focus_first_entry(focused):
    """Types Down into the open menu until an entry has the focus, and then
    Up until the first one has it. A menu is mapped a moment before it grabs
    the keyboard: a key typed in between goes to the window below it and is
    lost, so Down is typed again while no entry takes the focus; if the
    first Down was only slow, the second one leaves the second entry active."""
    deadline = time.monotonic() + 2 * TIMEOUT
    while not focused:
        if time.monotonic() >= deadline:
            raise ProbeFailure(f"no menu entry focused within {2 * TIMEOUT:g} s")
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Down"], check=True)
        try:
            wait_until("menu entry focused", lambda: focused, timeout=TIMEOUT / 3)
        except ProbeFailure:
            pass
    item = settled_focus(focused)
    entries = [e for e in children(item.parent) if e.name and "enabled" in states(e)]
    steps = next((i for i, e in enumerate(entries) if e == item), 0)
    for _ in range(steps):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Up"], check=True)
    if steps:
        item = settled_focus(focused)
    return item


def read_menu(args):
    """A menu is no top-level object on the bus (Qt leaves popups out); a
    screen reader meets it by the focus its entries get as they are walked.
    Types Down into the open menu and reads the menu of the entry focused."""
    focused = []

    def record(event):
        if event.detail1 and event.source.getRole() in MENU_ITEM_ROLES:
            focused.append(event.source)

    pyatspi.Registry.registerEventListener(record, "object:state-changed:focused")
    wait_for_app(args.pid)
    item = focus_first_entry(focused)
    menu = item.parent
    if menu is None or menu.getRole() not in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU):
        raise ProbeFailure(f"the focused entry {describe(item)} is in no menu")
    print(f"focused: {item.name}", file=sys.stderr)
    for entry in children(menu):
        have = states(entry)
        if not entry.name:
            continue
        # Qt 6.4 puts no "checkable" on the bus, only "checked".
        check = "checked" if "checked" in have else "unchecked"
        enabled = "enabled" if "enabled" in have else "disabled"
        print(f"{entry.name}\t{check}\t{enabled}")


MENU_ITEM_ROLES = (
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM,
)
def shown_window_with(app, button):
    for window in children(app):
        if "showing" in states(window) and any(
            d.getRole() == pyatspi.ROLE_PUSH_BUTTON and d.name == button
            for d in descendants(window)
        ):
            return window
    return None


def read_texts(args):
    app = wait_for_app(args.pid)
    window = wait_until(
        f"window with a button '{args.button}'", lambda: shown_window_with(app, args.button)
    )
    for accessible in [window, *descendants(window)]:
        print(f"{accessible.getRoleName()}\t{accessible.name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "what",
        choices=[
            "selection", "board", "message", "clocks", "tooltip", "menu", "texts", "find",
            "in-sight",
        ],
    )
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--window", help="the selection window (X id)")
    parser.add_argument("--checked", nargs="*", default=[], help="names of the checked rows")
    parser.add_argument("--button", help="a push button of the window to read (texts)")
    parser.add_argument("--typed", help="what find types")
    parser.add_argument("--row", help="the row find lands on")
    parser.add_argument("--place", help="a place the row's description names")
    parser.add_argument("--no-match", help="what the field says when nothing matches")
    parser.add_argument("--candidate", help="how find's first candidate begins")
    args = parser.parse_args()
    if args.what in ("selection", "board", "find") and args.window is None:
        parser.error(f"{args.what} needs --window")
    if args.what == "texts" and args.button is None:
        parser.error("texts needs --button")
    checks = {
        "selection": check_selection,
        "board": check_board,
        "message": read_message,
        "clocks": read_clocks,
        "tooltip": read_tooltip,
        "menu": read_menu,
        "texts": read_texts,
        "find": check_find,
        "in-sight": check_in_sight,
    }
    try:
        checks[args.what](args)
    except ProbeFailure as failure:
        print(f"atspi_probe {args.what}: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
