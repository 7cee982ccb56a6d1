#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# On Wayland the board draws with the CPU into shared memory. Where the
# compositor draws the title bars (sway here, as KDE's kwin), Qt's client
# loads no OpenGL (Mesa, LLVM) and the window still gets the compositor's
# title bar; where it leaves them to the client (weston here, as GNOME),
# Qt draws its own title bar, OpenGL and all.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

{ command -v sway >/dev/null && command -v swaymsg >/dev/null; } ||
    skip "sway is not installed (scripts/test installs it)"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    skip "Qt's Wayland plugin is not installed (qt6-wayland; scripts/test installs it)"

# The program chooses Wayland by Qt's own rules, from WAYLAND_DISPLAY alone,
# and nothing of the user's own Wayland settings reaches it.
unset DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE WAYLAND_SOCKET \
    QT_WAYLAND_CLIENT_BUFFER_INTEGRATION QT_WAYLAND_DISABLE_WINDOWDECORATION \
    QT_WAYLAND_DECORATION QT_WAYLAND_SHELL_INTEGRATION
use_ten_zones

# OpenGL's libraries, as /proc/PID/maps names them: the EGL and GL drivers,
# the DRI drivers and the LLVM they are built on.
GL_PATTERN='libEGL_mesa|libGLX_mesa|libLLVM|_dri\.so|libgallium'
# Qt's own window decorations, a plugin loaded only to draw them.
QT_DECORATION=libbradient.so

mapped() {
    grep -oE "$1" "/proc/$PROGRAM_PID/maps" | sort -u | tr '\n' ' ' || true
}

# --- sway: the compositor draws the title bar --------------------------------

# sway refuses to run as root; then it runs as nobody, in a folder of its
# own that nobody owns. Its sockets are reached by path: the program keeps
# its own XDG_RUNTIME_DIR. The board has a fixed size, so sway floats it at
# that size rather than tiling it.
sway_home=$E2E_TMP/sway
mkdir -p "$sway_home/runtime"
chmod 700 "$sway_home/runtime"
printf '%s\n' 'default_border normal' 'xwayland disable' >"$sway_home/config"
as_sway=()
if ((EUID == 0)); then
    chmod 711 "$E2E_TMP"
    chown -R nobody:nogroup "$sway_home"
    as_sway=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# setpriv and env exec sway, so WM_PID is sway's own, ended with the test.
"${as_sway[@]}" env -i PATH="$PATH" HOME="$sway_home" XDG_RUNTIME_DIR="$sway_home/runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$sway_home/config" \
    </dev/null >"$E2E_TMP/sway.log" 2>&1 &
WM_PID=$!

# sway_ready: sway's IPC socket, once sway answers on it; its Wayland
# socket (sway names it itself) is then set up too.
sway_ready() {
    local ipc
    ipc=$(compgen -G "$sway_home/runtime/sway-ipc.*.sock" | head -n 1)
    [[ -n $ipc ]] && SWAYSOCK=$ipc swaymsg -t get_version >/dev/null && echo "$ipc"
}
deadline=$(e2e_deadline)
until SWAYSOCK=$(sway_ready); do
    _e2e_running "$WM_PID" || fail "sway ended at start: $(tail -n 20 "$E2E_TMP/sway.log")"
    (($(_xvfb_now_ms) < deadline)) || fail "sway did not come up: $(tail -n 20 "$E2E_TMP/sway.log")"
    sleep 0.1
done
export SWAYSOCK
sway_display=$(compgen -G "$sway_home/runtime/wayland-[0-9]*" | grep -v '\.lock$' | head -n 1)
[[ -S $sway_display ]] || fail "sway answers but has no Wayland socket"

# sway_window: "border width height" of the program's window titled
# Marivelle, once sway shows it; nothing before.
sway_window() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("pid") == int(sys.argv[1]) and node.get("name") == "Marivelle" \
            and node.get("visible"):
        print(node["border"], node["window_rect"]["width"], node["window_rect"]["height"])
' "$PROGRAM_PID"
}

# sway_decorated_window: the same, once sway has laid the window out: until
# the client has answered sway's first configure, sway reports a mapped
# window with the border "none" and its size not yet applied.
sway_decorated_window() {
    sway_window | grep -v '^none ' || true
}

write_zone_settings -- "W. Europe Standard Time" "Tokyo Standard Time"
WAYLAND_DISPLAY=$sway_display start_program
_e2e_poll sway_decorated_window || _e2e_poll sway_window ||
    fail "sway shows no board of the program"
read -r border width height <<<"$WINDOW"
[[ $border == normal ]] || fail "sway gives the board the border '$border', not its title bar"
[[ ${width}x$height == "$BOARD_SIZE" ]] ||
    fail "the window on sway is ${width}x$height, not the board's $BOARD_SIZE"
gl=$(mapped "$GL_PATTERN")
[[ -z $gl ]] || fail "the board on sway maps OpenGL's libraries: $gl"
decoration=$(mapped "$QT_DECORATION")
[[ -z $decoration ]] || fail "the board on sway draws a title bar of its own: $decoration"
grep -q 'client buffer integration' "$PROGRAM_LOG" &&
    fail "Qt's warnings about the buffer integration reach standard error"
pass "on sway the board has sway's title bar and maps no OpenGL library"
stop_program
assert_no_sanitizer_report
_e2e_end "$WM_PID"
WM_PID=

# --- weston: the program draws the title bar ---------------------------------

if command -v weston >/dev/null; then
    # Fresh settings bring a fresh XDG_RUNTIME_DIR, where weston's socket goes.
    write_zone_settings -- "W. Europe Standard Time" "Tokyo Standard Time"
    # Ended with the test, as sway was.
    weston --backend=headless-backend.so --socket=marivelle-e2e-weston --idle-time=0 \
        </dev/null >"$E2E_TMP/weston.log" 2>&1 &
    WM_PID=$!
    deadline=$(e2e_deadline)
    until [[ -S $XDG_RUNTIME_DIR/marivelle-e2e-weston ]]; do
        _e2e_running "$WM_PID" || fail "weston ended at start: $(tail -n 20 "$E2E_TMP/weston.log")"
        (($(_xvfb_now_ms) < deadline)) || fail "weston did not come up"
        sleep 0.1
    done
    WAYLAND_DISPLAY=marivelle-e2e-weston start_program
    decorated() { mapped "$QT_DECORATION"; }
    _e2e_poll decorated || fail "the board on weston draws no title bar of its own"
    [[ -n $(mapped "$GL_PATTERN") ]] ||
        fail "the board on weston has Qt's title bar without OpenGL: is it drawn at all?"
    pass "on weston the board draws its own title bar, with OpenGL as Qt needs it for that"
    stop_program
fi
assert_no_sanitizer_report
