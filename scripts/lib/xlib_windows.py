# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The few Xlib calls the benchmark scripts look at windows with, through
# ctypes: one process and one connection for all the looks, so a figure is
# not the start-up of screenshot tools, and no Python package beyond
# Debian's python3 is needed.
import ctypes
import sys


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(_XWindowAttributes)]
_x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_long, ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_void_p)]
_x11.XGetImage.restype = ctypes.POINTER(_XImage)
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
_x11.XIconifyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
_x11.XFlush.argtypes = [ctypes.c_void_p]

# A window can go away between two requests; Xlib's default handler would
# end this process for that.
_IGNORE_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
_x11.XSetErrorHandler(_IGNORE_ERRORS)

_ANY_TYPE, _Z_PIXMAP, _IS_VIEWABLE, _ALL_PLANES = 0, 2, 2, 0xFFFFFFFF
# WM_STATE's state, as the window manager keeps it (ICCCM 4.1.3.1).
ICONIC_STATE = 3


class Display:
    """A connection to the X server of $DISPLAY."""

    def __init__(self):
        self._display = _x11.XOpenDisplay(None)
        if not self._display:
            sys.exit("error: cannot open the private X server")
        self._root = _x11.XDefaultRootWindow(self._display)
        self._client_list = self._atom(b"_NET_CLIENT_LIST")
        self._wm_pid = self._atom(b"_NET_WM_PID")
        self._wm_name = self._atom(b"_NET_WM_NAME")
        self._wm_state = self._atom(b"WM_STATE")
        self._current_desktop = self._atom(b"_NET_CURRENT_DESKTOP")
        self._desktops = self._atom(b"_NET_NUMBER_OF_DESKTOPS")

    def close(self):
        _x11.XCloseDisplay(self._display)

    def _atom(self, name):
        return _x11.XInternAtom(self._display, name, 0)

    def _property(self, window, atom):
        actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if _x11.XGetWindowProperty(self._display, window, atom, 0, 4096, 0, _ANY_TYPE,
                                   ctypes.byref(actual_type), ctypes.byref(actual_format),
                                   ctypes.byref(count), ctypes.byref(after),
                                   ctypes.byref(data)) != 0 or not data.value:
            return None
        try:
            # Xlib hands 32-bit items over as longs.
            size = {8: 1, 16: 2, 32: ctypes.sizeof(ctypes.c_long)}[actual_format.value]
            return ctypes.string_at(data.value, count.value * size), size
        finally:
            _x11.XFree(data)

    def _numbers(self, window, atom):
        found = self._property(window, atom)
        if found is None:
            return []
        data, size = found
        return [int.from_bytes(data[i:i + size], sys.byteorder)
                for i in range(0, len(data), size)]

    def client_windows(self):
        """The windows the window manager manages (_NET_CLIENT_LIST)."""
        return self._numbers(self._root, self._client_list)

    def pid(self, window):
        numbers = self._numbers(window, self._wm_pid)
        return numbers[0] if numbers else None

    def title(self, window):
        found = self._property(window, self._wm_name)
        return found[0].decode("utf-8", "replace") if found else None

    def shown_size(self, window):
        """(width, height) of the window if it is on screen, else None."""
        attributes = _XWindowAttributes()
        if not _x11.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return None
        if attributes.map_state != _IS_VIEWABLE:
            return None
        return attributes.width, attributes.height

    def viewable(self, window):
        """True while the window and all its ancestors are mapped."""
        attributes = _XWindowAttributes()
        if not _x11.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == _IS_VIEWABLE

    def wm_state(self, window):
        """The window's WM_STATE (ICONIC_STATE, ...), None without one."""
        numbers = self._numbers(window, self._wm_state)
        return numbers[0] if numbers else None

    def iconify(self, window):
        """Asks the window manager to iconify the window, as its minimize
        button does (WM_CHANGE_STATE to the root window)."""
        _x11.XIconifyWindow(self._display, window, _x11.XDefaultScreen(self._display))
        _x11.XFlush(self._display)

    def current_desktop(self):
        numbers = self._numbers(self._root, self._current_desktop)
        return numbers[0] if numbers else None

    def desktop_count(self):
        numbers = self._numbers(self._root, self._desktops)
        return numbers[0] if numbers else 0

    def find_window(self, pids, size, title=None):
        """A shown client window of one of the processes pids, of that size
        and, if given, that title; None if there is none."""
        for window in self.client_windows():
            if self.pid(window) in pids and self.shown_size(window) == size and \
                    (title is None or self.title(window) == title):
                return window
        return None

    def shown_windows(self, pids):
        """The shown client windows of the processes pids."""
        return [window for window in self.client_windows()
                if self.pid(window) in pids and self.shown_size(window) is not None]

    def pixels(self, window, left, top, width, height):
        """The rectangle's pixels as BGRX bytes, row after row, or None if
        the window cannot be read (gone, or not fully on screen)."""
        image = _x11.XGetImage(self._display, window, left, top, width, height,
                               _ALL_PLANES, _Z_PIXMAP)
        if not image:
            return None
        try:
            img = image.contents
            if img.bits_per_pixel != 32 or img.byte_order != 0:
                sys.exit("error: expected 32-bit LSB-first pixels from the X server")
            stride = img.bytes_per_line
            data = ctypes.string_at(img.data, stride * img.height)
        finally:
            _x11.XDestroyImage(image)
        row = width * 4
        if stride == row:
            return data
        return b"".join(data[y * stride: y * stride + row] for y in range(height))


def count_colour(pixels, rgb):
    """How many pixels of the BGRX bytes are exactly the colour (r, g, b)."""
    # Whole channel planes as big integers keep this at C speed.
    n = len(pixels) // 4
    mismatch = 0
    for channel, value in zip((2, 1, 0), rgb):
        plane = int.from_bytes(pixels[channel::4], "little")
        mismatch |= plane ^ int.from_bytes(bytes([value]) * n, "little")
    return mismatch.to_bytes(n, "little").count(0)
