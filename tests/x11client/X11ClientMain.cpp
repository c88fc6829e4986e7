// A small X11 client for the end-to-end tests, which run offscreen and so
// cannot reach the X server themselves.
//   x11client own TEXT   holds TEXT as the PRIMARY selection (what a middle
//                        click pastes), says "owned", and keeps serving it
//                        until it is ended;
//   x11client clipboard  prints the CLIPBOARD's text;
//   x11client unclip     empties the CLIPBOARD: it has no owner then;
//   x11client grabbed    prints "grabbed" while a client holds the keyboard
//                        (a program does while a popup of its is open,
//                        and keys go to the popup then), else "free";
//   x11client shot FILE  saves the whole screen as a PNG picture;
//   x11client frame ID   prints "X Y WIDTH HEIGHT" of the window's frame as
//                        the X server has it: the top-level window holding
//                        window ID, the window manager's frame (the window
//                        itself without one), its border included.

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The X server connection Qt holds, or null off X11.
xcb_connection_t* Connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The child of the root window that holds Window, or 0 when there is none.
xcb_window_t TopLevel(xcb_connection_t* Connection, xcb_window_t Window) {
    while (Window) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr);
        if (!tree)
            return 0;
        const bool topLevel = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (topLevel)
            return Window;
        Window = parent;
    }
    return 0;
}

bool PrintFrame(QTextStream& Out, const QString& Id) {
    xcb_connection_t* connection = Connection();
    bool number = false;
    const xcb_window_t window = Id.toUInt(&number, 0);
    if (!connection || !number)
        return false;
    const xcb_window_t frame = TopLevel(connection, window);
    xcb_get_geometry_reply_t* geometry =
        frame ? xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr)
              : nullptr;
    if (!geometry)
        return false;
    const int border = geometry->border_width;
    Out << geometry->x << " " << geometry->y << " " << geometry->width + 2 * border << " "
        << geometry->height + 2 * border << Qt::endl;
    std::free(geometry);
    return true;
}

// The CLIPBOARD with no owner: what a copy made next puts there cannot be
// mistaken for an earlier copy.
bool Unclip() {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return false;
    const char name[] = "CLIPBOARD";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    const xcb_void_cookie_t cookie =
        xcb_set_selection_owner_checked(connection, XCB_NONE, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const bool done = !error;
    std::free(error);
    return done;
}

// Whether another client holds the keyboard, tried by grabbing it and
// letting it go at once.
bool PrintKeyboardGrab(QTextStream& Out) {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_grab_keyboard_reply_t* grab =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    if (!grab)
        return false;
    const bool available = grab->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(grab);
    if (available) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    Out << (available ? "free" : "grabbed") << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString command = arguments.value(1);
    if (arguments.size() == 3 && command == "own" && clipboard->supportsSelection()) {
        clipboard->setText(arguments[2], QClipboard::Selection);
        // Once the event loop runs, the server knows the new owner.
        QTimer::singleShot(0, [&out] { out << "owned" << Qt::endl; });
        return application.exec();
    }
    if (arguments.size() == 2 && command == "clipboard") {
        out << clipboard->text(QClipboard::Clipboard);
        return 0;
    }
    if (arguments.size() == 2 && command == "unclip")
        return Unclip() ? 0 : 1;
    if (arguments.size() == 2 && command == "grabbed")
        return PrintKeyboardGrab(out) ? 0 : 1;
    if (arguments.size() == 3 && command == "frame")
        return PrintFrame(out, arguments[2]) ? 0 : 1;
    if (arguments.size() == 3 && command == "shot")
        return QGuiApplication::primaryScreen()->grabWindow(0).save(arguments[2], "PNG") ? 0 : 1;
    QTextStream(stderr)
        << "usage: x11client own TEXT | clipboard | unclip | grabbed | shot FILE | frame ID\n";
    return 2;
}
