// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Raising a window of this program for a start that handed over to it.

#include "shell/WindowActivation.h"

#include <QGuiApplication>
#include <QList>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t windowProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) < int(sizeof(xcb_window_t)))
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

// A time from the server itself: the time stamp of a property change on the
// window, which only the server can give.
xcb_timestamp_t serverTime(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t property = atom(connection, "_MARIVELLE_TIME");
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, FreeReply> owned(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (notify->window == window && notify->atom == property) {
                time = notify->time;
                break;
            }
        }
    }
    xcb_delete_property(connection, window, property);
    const uint32_t none = 0;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &none);
    return time;
}

void sendToRoot(xcb_connection_t *connection, xcb_window_t root,
                const xcb_client_message_event_t &message, uint32_t mask)
{
    xcb_send_event(connection, 0, root, mask, reinterpret_cast<const char *>(&message));
}

// The startup-notification "remove" message, in the 20-byte pieces the
// protocol sends it in.
void endLaunchFeedback(xcb_connection_t *connection, xcb_window_t root, const QByteArray &startupId)
{
    QByteArray text = "remove: ID=\"";
    for (const char c : startupId) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    text += "\"";
    text += '\0';

    xcb_window_t sender = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    for (qsizetype offset = 0; offset < text.size(); offset += 20) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 8;
        message.window = sender;
        message.type = offset == 0 ? begin : more;
        std::memcpy(message.data.data8, text.constData() + offset,
                    size_t(std::min<qsizetype>(20, text.size() - offset)));
        sendToRoot(connection, root, message, XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
    xcb_destroy_window(connection, sender);
}

} // namespace

quint32 WindowActivation::launchTime(const QByteArray &startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return 0;
    bool ok = false;
    const quint32 time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? time : 0;
}

namespace {

// Asks the X11 window manager to activate window, with the launch's time;
// false when the display or the window could not be reached.
bool activateOnX11(quint32 window, const QByteArray &startupId, const QByteArray &displayName)
{
    int screenNumber = 0;
    xcb_connection_t *connection =
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> owned(connection,
                                                                                xcb_disconnect);
    const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return false; // no such window
    const xcb_window_t root = tree->root;

    xcb_timestamp_t time = WindowActivation::launchTime(startupId);
    if (time == 0)
        time = serverTime(connection, window);

    // The window manager compares the request's time with the window's last
    // user time, which Qt may keep on a helper window.
    const xcb_atom_t userTime = atom(connection, "_NET_WM_USER_TIME");
    xcb_window_t userTimeWindow =
        windowProperty(connection, window, atom(connection, "_NET_WM_USER_TIME_WINDOW"));
    if (userTimeWindow == XCB_WINDOW_NONE)
        userTimeWindow = window;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, userTimeWindow, userTime,
                        XCB_ATOM_CARDINAL, 32, 1, &time);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1; // from an application
    message.data.data32[1] = time;
    message.data.data32[2] = XCB_WINDOW_NONE;
    sendToRoot(connection, root, message,
               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);

    if (!startupId.isEmpty())
        endLaunchFeedback(connection, root, startupId);
    xcb_flush(connection);
    // A round trip, so that everything sent has reached the server before
    // the connection closes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return true;
}

} // namespace

void WindowActivation::raise(QWidget &window, const QByteArray &startupId,
                             const QByteArray &activationToken, const QByteArray &x11Display)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb") {
        // Qt's own request would carry the time of the last event it saw,
        // which a window manager takes for an old request and may refuse.
        if (activateOnX11(quint32(window.winId()), startupId, x11Display))
            return;
    } else if (platform.startsWith(u"wayland") && !activationToken.isEmpty()) {
        // Qt's Wayland plugin activates with the token it finds here.
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    }
    window.activateWindow();
}
