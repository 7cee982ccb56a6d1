// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Message boxes shown with QMessageBox.

#include "platform/QtMessageBox.h"

#include <QApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

// Qt gives a window without a title the program's name instead, but a box
// asked for with no caption must show none. On X11 the title properties are
// cleared once the window exists, before it is shown.
class MessageBoxWindow : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The base class runs first. The title is tested on every show, so a caption set later is left
    // alone.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (windowTitle().isEmpty())
            clearX11Title(winId());
    }

private:
    static void clearX11Title(WId window)
    {
        // nativeInterface gives null on a platform other than X11, so no title is cleared there.
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return;
        // Interns the name with only_if_exists 0, so the atom is created if the server lacks it.
        // It waits for the reply and gives XCB_ATOM_NONE when there is none; free on a null reply
        // does nothing.
        const auto atom = [connection](const char *name) {
            const xcb_intern_atom_cookie_t cookie =
                xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
            const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
            return found;
        };
        const auto id = xcb_window_t(window);
        // Both EWMH names become zero-length UTF8_STRING values, and the older WM_NAME becomes an
        // empty STRING, so a window manager reading either kind finds no title.
        for (const xcb_atom_t property : {atom("_NET_WM_NAME"), atom("_NET_WM_VISIBLE_NAME")})
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property,
                                atom("UTF8_STRING"), 8, 0, "");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 0, "");
        // xcb buffers requests, so the flush sends them to the server now rather than whenever the
        // buffer next fills.
        xcb_flush(connection);
    }
};

} // namespace

QMessageBox::Icon QtMessageBox::iconFor(int style)
{
    // Only the icon bits decide. Any combination not listed, for example Question together with
    // Exclamation, gives no icon.
    switch (style & IconMask) {
    case Critical:
    case Critical | Information: // stop and information together: the stop sign wins
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons QtMessageBox::buttonsFor(int style)
{
    // Any value of the button bits not listed here gives a lone Ok button.
    switch (style & ButtonMask) {
    case OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

int QtMessageBox::show(const QString &text, const QString &title, int style)
{
    // activeWindow may be null, in which case the box has no parent.
    MessageBoxWindow box(iconFor(style), title, text, buttonsFor(style),
                         QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Plain text keeps markup-like characters in the message from being taken as rich text, which
    // Qt's default automatic detection could do.
    box.setTextFormat(Qt::PlainText);
    // Qt's button is mapped back to the MessageBox codes. Ok, and any result not listed, become
    // Ok.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Cancel;
    case QMessageBox::Abort:
        return Abort;
    case QMessageBox::Retry:
        return Retry;
    case QMessageBox::Ignore:
        return Ignore;
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Ok;
    }
}
