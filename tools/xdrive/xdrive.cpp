/*
 * Turns calls in the programs' coordinates into X requests, and the replies into plain images,
 * rectangles and names. Input, pixels and the cursor go through the seat connection, with the
 * seat's offset added to positions sent; window queries and window manager messages go through the
 * programs' connection. Both live in Impl, and without a seat they are one and the same pointer.
 * The wait functions are built on poll, which repeats a fresh query such as find_window or grab
 * until it answers as wanted. X errors are swallowed, so failure is read from return values.
 */
#include "xdrive.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <thread>

namespace xdrive {

std::string Rgb::hex() const {
  // Eight bytes hold exactly '#', six digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
  return text;
}

Image::Image(int width, int height, Rgb fill)
    : w_(width), h_(height), px_(std::size_t(width) * height, fill) {}

// Nothing is clipped: r must lie inside this image, because at() does not check its coordinates.
Image Image::crop(Rect r) const {
  Image out(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.set(x, y, at(r.x + x, r.y + y));
  return out;
}

int Image::count(const std::function<bool(Rgb)>& pick) const {
  int n = 0;
  for (const Rgb& c : px_) n += pick(c);
  return n;
}

Rect Image::bounds(const std::function<bool(Rgb)>& pick) const {
  // The minima start past the far edge and the maxima at -1, so the first match replaces all four,
  // and an x1 still negative means that nothing matched.
  int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (pick(at(x, y))) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // The edges found are inclusive, hence the + 1: matches from column 3 to column 7 give a width
  // of 5.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void Image::save_png(const std::string& path) const {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"),
                                             std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns nonzero and leads
  // to the cleanup. The jump runs no destructors, so objects that need one must not be created
  // between here and the end of the encoding. The file is opened earlier, and its unique_ptr
  // closes it when the exception leaves.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed for " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  static_assert(sizeof(Rgb) == 3, "rows are written straight from memory");
  for (int y = 0; y < h_; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(&px_[y * w_]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

// The weights add up to 1000, so white stays 255; the division truncates, so pure green gives
// 149685 / 1000 = 149.
int luma(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

bool poll(const std::function<bool()>& done, Seconds timeout, Seconds step) {
  // The deadline is tested only between calls: a slow `done` or the last sleep can run past it.
  // With a timeout of 0.05 and the default step, calls come at about 0, 0.02 and 0.04, and the
  // final one at about 0.06.
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(step);
  }
  return done();
}

namespace {

// Windows come and go under us (a dialog closing while we read its name):
// a failed request must not end the process, as Xlib's default handler does.
int ignore_x_error(::Display*, XErrorEvent*) { return 0; }

int channel(unsigned long pixel, unsigned long mask) {
  // Without this the search below for the lowest set bit would never end.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // Scales a channel of any width to 0..255. For the mask 0xf800 the shift is 11 and max is 31, so
  // a stored 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
  unsigned long v = (pixel & mask) >> shift, max = mask >> shift;
  return int(v * 255 / max);
}

}  // namespace

Seat Seat::parse(const std::string& text) {
  // The name holds no '+'.
  const auto none = std::string::npos;
  // ":5+10+20" has its signs at 2 and 5, which gives ":5", "10" and "20". If either sign is
  // missing, x and y stay empty and are refused below; a third sign ends up in y and fails the
  // digit test.
  const std::size_t a = text.find('+');
  const std::size_t b = a == none ? none : text.find('+', a + 1);
  const std::string x = b == none ? "" : text.substr(a + 1, b - a - 1);
  const std::string y = b == none ? "" : text.substr(b + 1);
  auto number = [&](const std::string& d) {
    // Five digits at most keep stoi within int, so the conversions below cannot throw.
    return !d.empty() && d.size() <= 5 &&
           d.find_first_not_of("0123456789") == none;
  };
  if (a == 0 || !number(x) || !number(y))
    throw std::invalid_argument("not NAME+X+Y: " + text);
  return {text.substr(0, a), std::stoi(x), std::stoi(y)};
}

struct Display::Impl {
  // The programs' display; the seat's, where input goes and pixels are
  // read (the same connection when there is no seat), and where the
  // programs' root shows on it.
  ::Display* dpy = nullptr;
  ::Display* seat = nullptr;
  int sx = 0, sy = 0;
  ::Window root = 0;
  Atom net_wm_name = 0, utf8 = 0, wm_state = 0;

  // A window manager's frame holds the program's window, which carries
  // WM_STATE, a level or two down; a window without a frame is its own.
  ::Window client_of(::Window w, int depth = 0) {
    Atom type = None;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    // A length of zero fetches no value, only the property's type, which stays None when the
    // window lacks WM_STATE.
    XGetWindowProperty(dpy, w, wm_state, 0, 0, False, AnyPropertyType, &type,
                       &format, &n, &after, &data);
    if (data) XFree(data);
    // The window itself is tested before its children, so the outermost one with WM_STATE wins. At
    // depth 3 the search goes no deeper, which bounds the requests spent on a window with a large
    // tree.
    if (type != None || depth == 3) return type != None ? w : 0;
    ::Window root_return, parent, *children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (XQueryTree(dpy, w, &root_return, &parent, &children, &count))
      for (unsigned int i = 0; i < count && !found; ++i)
        found = client_of(children[i], depth + 1);
    if (children) XFree(children);
    // Inside the recursion a miss must be 0, so that the caller's loop goes on to the next
    // sibling; only the outermost call falls back to the window it was given.
    return found || depth ? found : w;
  }

  std::string name_of(::Window w) {
    std::string name;
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 bytes of the name are read. A
    // property of another type returns no data, and the older WM_NAME is tried below.
    if (XGetWindowProperty(dpy, w, net_wm_name, 0, 1024, False, utf8, &type,
                           &format, &n, &after, &data) == Success &&
        data && type == utf8)
      name.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    if (!name.empty()) return name;
    XTextProperty prop;
    if (XGetWMName(dpy, w, &prop) && prop.value) {
      char** list = nullptr;
      int count = 0;
      // A positive result means that some characters could not be converted, but the list is still
      // filled, so only negative values count as failure. The first string of the list is taken as
      // the name.
      if (Xutf8TextPropertyToTextList(dpy, &prop, &list, &count) >= 0 &&
          count > 0)
        name = list[0];
      if (list) XFreeStringList(list);
      XFree(prop.value);
    }
    return name;
  }
};

namespace {

::Display* open_display(const std::string& name) {
  ::Display* dpy = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!dpy)
    throw std::runtime_error("cannot open display " +
                             (name.empty() ? std::string("$DISPLAY") : name));
  return dpy;
}

}  // namespace

Display::Display(const std::string& name) : Display(name, Seat{}) {}

Display::Display(const std::string& name, const Seat& seat) {
  // The handler is global to the process, not tied to a connection, so it also replaces one that
  // the calling program has installed.
  XSetErrorHandler(ignore_x_error);
  // Both connections stay with these owners until the checks have passed, so a throw on the way
  // closes whatever was opened. Impl takes them over only after it has been allocated.
  std::unique_ptr<::Display, int (*)(::Display*)> dpy(open_display(name),
                                                      XCloseDisplay);
  std::unique_ptr<::Display, int (*)(::Display*)> input(
      seat.display.empty() ? nullptr : open_display(seat.display),
      XCloseDisplay);
  int event, error, major, minor;
  // The extension is asked of the display that will receive the input, which is the seat's when
  // there is one.
  if (!XTestQueryExtension(input ? input.get() : dpy.get(), &event, &error,
                           &major, &minor))
    throw std::runtime_error("the display has no XTEST extension");
  impl_ = new Impl;
  impl_->dpy = dpy.release();
  impl_->seat = input ? input.release() : impl_->dpy;
  impl_->sx = seat.x, impl_->sy = seat.y;
  impl_->root = DefaultRootWindow(impl_->dpy);
  impl_->net_wm_name = XInternAtom(impl_->dpy, "_NET_WM_NAME", False);
  impl_->utf8 = XInternAtom(impl_->dpy, "UTF8_STRING", False);
  impl_->wm_state = XInternAtom(impl_->dpy, "WM_STATE", False);
}

Display::~Display() {
  // Without a seat both pointers name one connection, which must be closed only once.
  if (impl_->seat != impl_->dpy) XCloseDisplay(impl_->seat);
  XCloseDisplay(impl_->dpy);
  delete impl_;
}

Rect Display::screen() const {
  int s = DefaultScreen(impl_->dpy);
  return {0, 0, DisplayWidth(impl_->dpy, s), DisplayHeight(impl_->dpy, s)};
}

Image Display::grab(Rect r) {
  ::Display* seat = impl_->seat;
  // The rectangle, once shifted by the seat's offset, must lie within that screen: the server
  // refuses one that reaches past the edge, and the swallowed error comes back as null.
  XImage* xi = XGetImage(seat, DefaultRootWindow(seat), impl_->sx + r.x,
                         impl_->sy + r.y, r.w, r.h, AllPlanes, ZPixmap);
  if (!xi) throw std::runtime_error("cannot read the screen");
  Image out(r.w, r.h);
  // The usual 24-bit TrueColor screen: read the rows straight, five times
  // faster than pixel by pixel, which matters to pollers timing the screen.
  if (xi->bits_per_pixel == 32 && xi->byte_order == LSBFirst &&
      xi->red_mask == 0xff0000 && xi->green_mask == 0xff00 &&
      xi->blue_mask == 0xff) {
    for (int y = 0; y < r.h; ++y) {
      // Rows are found by bytes_per_line, which may include padding. With the low byte first, each
      // pixel lies in memory as blue, green, red and an unused byte, so red is at offset 2.
      const auto* row = reinterpret_cast<const std::uint8_t*>(
          xi->data + std::size_t(y) * xi->bytes_per_line);
      for (int x = 0; x < r.w; ++x)
        out.set(x, y, {row[4 * x + 2], row[4 * x + 1], row[4 * x]});
    }
    XDestroyImage(xi);
    return out;
  }
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      // For other layouts, such as 16-bit screens, XGetPixel deals with byte order and depth, and
      // channel() widens each part to eight bits.
      unsigned long p = XGetPixel(xi, x, y);
      out.set(x, y,
              {std::uint8_t(channel(p, xi->red_mask)),
               std::uint8_t(channel(p, xi->green_mask)),
               std::uint8_t(channel(p, xi->blue_mask))});
    }
  XDestroyImage(xi);
  return out;
}

Rgb Display::pixel(int x, int y) { return grab({x, y, 1, 1}).at(0, 0); }

void Display::move(int x, int y) {
  XTestFakeMotionEvent(impl_->seat, DefaultScreen(impl_->seat), impl_->sx + x,
                       impl_->sy + y, 0);
  // The round trip makes sure that the server has processed the motion before a caller presses a
  // button or reads pixels. It does not wait for programs to react.
  sync();
}

void Display::button(int number, bool down) {
  XTestFakeButtonEvent(impl_->seat, number, down, 0);
  sync();
}

void Display::click(int x, int y, int number, Seconds hold) {
  move(x, y);
  button(number, true);
  if (hold > Seconds(0)) std::this_thread::sleep_for(hold);
  button(number, false);
}

void Display::drag(int fx, int fy, int tx, int ty, int steps) {
  move(fx, fy);
  button(1, true);
  // Small steps with short pauses, as a hand moves: a program that follows
  // the pointer in its own loop sees every position.
  for (int i = 1; i <= steps; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Multiplying before dividing makes the last step land exactly on the target. From 10 to 25 in
    // 10 steps, step 3 gives 10 + 45 / 10 = 14 and step 10 gives 25. With zero steps the button is
    // released where it was pressed.
    move(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
  }
  // Lets the program see the final position before the release arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  button(1, false);
}

void Display::key(const std::string& keysym, bool down) {
  KeySym sym = XStringToKeysym(keysym.c_str());
  // Only a key code is sent, so the keysym's shift level is lost: "A" presses the same key as "a".
  // A caller who wants the shifted character must hold "Shift_L" down around it.
  KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(impl_->seat, sym);
  if (!code) throw std::invalid_argument("no key for keysym " + keysym);
  XTestFakeKeyEvent(impl_->seat, code, down, 0);
  sync();
}

void Display::tap(const std::string& keysym) {
  key(keysym, true);
  key(keysym, false);
}

std::string Display::keysym_for(char c) {
  switch (c) {
    case ' ':
      return "space";
    case '\n':
      return "Return";
    case '\b':
      return "BackSpace";
    case '\x1b':
      return "Escape";
  }
  // For these characters the keysym name is the character itself. Capitals are refused because
  // tapping them without Shift would type lowercase letters.
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return {c};
  throw std::invalid_argument(std::string("cannot type '") + c + "'");
}

void Display::type(const std::string& text) {
  // Characters are checked one by one as they are typed, so an unsupported one throws after those
  // before it have already been sent.
  for (char c : text) tap(keysym_for(c));
}

std::vector<WindowInfo> Display::windows() {
  std::vector<WindowInfo> out;
  ::Window root_return, parent, *children = nullptr;
  unsigned int n = 0;
  // The server lists children from bottom to top, and the loop keeps that order, which find_window
  // relies on to pick the topmost match.
  if (!XQueryTree(impl_->dpy, impl_->root, &root_return, &parent, &children,
                  &n))
    return out;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(impl_->dpy, children[i], &a) ||
        a.map_state != IsViewable)
      continue;
    ::Window w = impl_->client_of(children[i]);
    // Replaces the frame's attributes with those of the program's window, so that the size
    // reported leaves out the frame's borders and title bar. A window that vanished since the
    // listing is skipped.
    if (w != children[i] && !XGetWindowAttributes(impl_->dpy, w, &a)) continue;
    int rx = 0, ry = 0;
    ::Window child;
    // The position in the attributes is relative to the parent, which may be a frame, so the
    // window's own corner is translated to the root instead.
    XTranslateCoordinates(impl_->dpy, w, impl_->root, 0, 0, &rx, &ry, &child);
    out.push_back({w, impl_->name_of(w), {rx, ry, a.width, a.height}});
  }
  if (children) XFree(children);
  return out;
}

std::optional<Rect> Display::place(unsigned long id) {
  XWindowAttributes a;
  int rx = 0, ry = 0;
  ::Window child;
  // Either request fails once the window is gone, even if it vanishes between the two.
  if (!XGetWindowAttributes(impl_->dpy, id, &a) ||
      !XTranslateCoordinates(impl_->dpy, id, impl_->root, 0, 0, &rx, &ry,
                             &child))
    return std::nullopt;
  return Rect{rx, ry, a.width, a.height};
}

void Display::window_manager_move(unsigned long id, int x, int y) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = id;
  e.xclient.message_type = XInternAtom(impl_->dpy, "_NET_WM_MOVERESIZE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = x;
  e.xclient.data.l[1] = y;
  e.xclient.data.l[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
  e.xclient.data.l[3] = 1;  // the left button
  e.xclient.data.l[4] = 1;  // from an application
  // Sent to the root with these two masks, the message reaches the window manager, which listens
  // there for them; the window it concerns is named inside the event.
  XSendEvent(impl_->dpy, impl_->root, False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(impl_->dpy, False);
}

void Display::request_move(unsigned long id, int x, int y) {
  XMoveWindow(impl_->dpy, id, x, y);
  // Flushing sends the request without waiting for a reply, so the window may not have moved yet
  // on return; place() tells where it stands.
  XFlush(impl_->dpy);
}

void Display::raise(unsigned long id) {
  ::Window root_return, parent, *children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(impl_->dpy, impl_->root, &root_return, &parent, &children,
                 &n)) {
    for (unsigned int i = 0; i < n; ++i)
      if (children[i] == id || impl_->client_of(children[i]) == id)
        XRaiseWindow(impl_->dpy, children[i]);
    if (children) XFree(children);
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = id;
  e.xclient.message_type = XInternAtom(impl_->dpy, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // from a pager: honoured without a user time
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(impl_->dpy, impl_->root, False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(impl_->dpy, False);
}

unsigned long Display::focus() {
  ::Window w = 0;
  int revert;
  XGetInputFocus(impl_->dpy, &w, &revert);
  // These two values stand for no focus and for focus that follows the pointer, so there is no
  // window to climb from.
  if (w == None || w == PointerRoot) return 0;
  // Up to the child of the root: the frame, or the window itself.
  for (;;) {
    ::Window root_return, parent = 0, *children = nullptr;
    unsigned int n = 0;
    // The focus may be on a control deep inside a window, so this climbs one parent at a time. A
    // failed query means that the window vanished meanwhile, and the answer is then 0.
    if (!XQueryTree(impl_->dpy, w, &root_return, &parent, &children, &n))
      return 0;
    if (children) XFree(children);
    if (w == impl_->root) return 0;
    if (parent == impl_->root) break;
    w = parent;
  }
  return impl_->client_of(w);
}

std::optional<WindowInfo> Display::find_window(const std::string& name) {
  // Searching from the end picks the topmost of several windows with the same name. Names must
  // match in full.
  auto all = windows();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->name == name) return *it;
  return std::nullopt;
}

std::optional<WindowInfo> Display::wait_window(const std::string& name,
                                               Seconds timeout) {
  std::optional<WindowInfo> found;
  // Each try overwrites `found`, including the last one after the deadline, so on a timeout it is
  // empty and no stale window is returned.
  poll([&] { return bool(found = find_window(name)); }, timeout);
  return found;
}

bool Display::wait_gone(const std::string& name, Seconds timeout) {
  return poll([&] { return !find_window(name); }, timeout);
}

bool Display::wait_change(Rect r, const Image& before, Seconds timeout) {
  // Images of different sizes are unequal, so `before` must have the size of r; otherwise this
  // would report a change at once.
  return poll([&] { return grab(r) != before; }, timeout);
}

bool Display::wait_image(Rect r, const Image& target, Seconds timeout) {
  return poll([&] { return grab(r) == target; }, timeout);
}

bool Display::wait_pixel(int x, int y, Rgb colour, Seconds timeout) {
  return poll([&] { return pixel(x, y) == colour; }, timeout);
}

std::optional<Image> Display::wait_still(Rect r, Seconds timeout) {
  Image last = grab(r);
  int same = 0;
  if (!poll(
          [&] {
            Image now = grab(r);
            // Two equal comparisons in a row mean three equal grabs, and any difference starts the
            // count again. Grabs A, B, B, B give 0, 1, 2 and end the wait with B.
            same = now == last ? same + 1 : 0;
            last = std::move(now);
            return same >= 2;
          },
          timeout))
    return std::nullopt;
  return last;
}

std::string Display::window_manager() {
  // A window manager names itself on the window that the root points to.
  Atom check = XInternAtom(impl_->dpy, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  ::Window w = 0;
  // Xlib hands back 32-bit properties as an array of longs, whatever the size of a long, which is
  // why the value can be read as a Window below.
  if (XGetWindowProperty(impl_->dpy, impl_->root, check, 0, 1, False, XA_WINDOW,
                         &type, &format, &n, &after, &data) == Success &&
      data && n == 1)
    w = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return w ? impl_->name_of(w) : "";
}

bool Display::compositing() {
  // A compositing manager owns a selection named after its screen, "_NET_WM_CM_S0" for screen 0.
  // With no owner the call returns None, which is zero and so false.
  const std::string selection =
      "_NET_WM_CM_S" + std::to_string(DefaultScreen(impl_->dpy));
  return XGetSelectionOwner(impl_->dpy,
                            XInternAtom(impl_->dpy, selection.c_str(), False));
}

CursorInfo Display::cursor() {
  CursorInfo out;
  XFixesCursorImage* c = XFixesGetCursorImage(impl_->seat);
  if (!c) throw std::runtime_error("cannot read the cursor");
  out.name = c->name ? c->name : "";
  out.xhot = c->xhot, out.yhot = c->yhot;
  out.image = Image(c->width, c->height);
  for (int y = 0; y < c->height; ++y)
    for (int x = 0; x < c->width; ++x) {
      // Xlib stores each 32-bit pixel in an unsigned long, so the index counts longs. The casts
      // below keep the low byte of each shift: 0x80402010 gives red 0x40, green 0x20 and blue
      // 0x10, and partly transparent pixels come out darker than their full colour.
      unsigned long p = c->pixels[y * c->width + x];  // premultiplied ARGB
      out.image.set(
          x, y, {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
    }
  XFree(c);
  return out;
}

void Display::sync() {
  // Each round trip covers only the requests sent on its own connection, so a separate seat needs
  // two.
  XSync(impl_->seat, False);
  if (impl_->seat != impl_->dpy) XSync(impl_->dpy, False);
}

}  // namespace xdrive
