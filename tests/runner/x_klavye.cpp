/*
 * Sends key events through the X server's XTest extension and waits for Qt to report them back.
 * Both bas and yaz turn their input into a key symbol for basSembol, which finds the key code,
 * waits for the focus, sends the events and runs the Qt event loop. Meanwhile the event filter,
 * installed on qApp by the constructor, raises the counters that basSembol compares with the
 * values it took before sending. The two free functions open and close connections of their own,
 * and harfleriEkle has to run before a program reads the key map.
 */
#include "x_klavye.h"

#include <QElapsedTimer>
#include <QList>
#include <QTest>
#include <QWidget>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <map>
#include <optional>

namespace x_klavye {

namespace {

Display* ekran(void* d) { return static_cast<Display*>(d); }

// The key symbol that types `c`: Latin-1 ones are their code, the rest Unicode key symbols.
KeySym harfSembolu(char32_t c)
{
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff))
        return KeySym(c);
    // U+011F, for example, becomes 0x0100011F.
    return KeySym(0x01000000 | c);
}

std::optional<KeySym> tusSembolu(int tus)
{
    // Letters map to the lower-case symbol, so Qt::Key_C gives XK_c and a capital needs
    // ShiftModifier from the caller.
    if (tus >= Qt::Key_A && tus <= Qt::Key_Z)
        return KeySym(XK_a + (tus - Qt::Key_A));
    if (tus >= Qt::Key_0 && tus <= Qt::Key_9)
        return KeySym(XK_0 + (tus - Qt::Key_0));
    // Backtab shares XK_Tab with Tab, so the two differ only by the Shift the caller passes.
    static const std::map<int, KeySym> ozel = {
        {Qt::Key_Tab, XK_Tab},           {Qt::Key_Backtab, XK_Tab},         {Qt::Key_Return, XK_Return},
        {Qt::Key_Enter, XK_KP_Enter},    {Qt::Key_Escape, XK_Escape},       {Qt::Key_Space, XK_space},
        {Qt::Key_Up, XK_Up},             {Qt::Key_Down, XK_Down},           {Qt::Key_Left, XK_Left},
        {Qt::Key_Right, XK_Right},       {Qt::Key_Home, XK_Home},           {Qt::Key_End, XK_End},
        {Qt::Key_Delete, XK_Delete},     {Qt::Key_Backspace, XK_BackSpace}, {Qt::Key_PageUp, XK_Prior},
        {Qt::Key_PageDown, XK_Next}};
    const auto it = ozel.find(tus);
    return it == ozel.end() ? std::nullopt : std::optional<KeySym>(it->second);
}

} // namespace

bool harfleriEkle(const QString& harfler)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    int enAz = 0, enCok = 0, genislik = 0;
    XDisplayKeycodes(d, &enAz, &enCok);
    // One row of genislik symbols per key code; the row of code k starts at (k - enAz) * genislik.
    KeySym* harita = XGetKeyboardMapping(d, KeyCode(enAz), enCok - enAz + 1, &genislik);
    // Looks at the first two columns only, without and with Shift, the two levels basSembol can
    // tell apart.
    const auto var = [&](KeySym s) {
        for (int k = 0; k <= enCok - enAz; ++k)
            for (int l = 0; l < std::min(genislik, 2); ++l)
                if (harita[k * genislik + l] == s)
                    return true;
        return false;
    };
    bool tamam = true;
    // Carries over from letter to letter: the codes above it are already taken, so the search goes
    // on downwards from here.
    int bos = enCok;
    for (const char32_t c : harfler.toUcs4()) {
        const KeySym s = harfSembolu(c);
        if (var(s))
            continue;
        // A free key code, from the top down.
        while (bos >= enAz) {
            bool kullanilmiyor = true;
            for (int l = 0; l < genislik; ++l)
                kullanilmiyor = kullanilmiyor && harita[(bos - enAz) * genislik + l] == NoSymbol;
            if (kullanilmiyor)
                break;
            --bos;
        }
        // No free code is left: the letters handled so far keep their keys, and the caller gets
        // false.
        if (bos < enAz) {
            tamam = false;
            break;
        }
        // The symbol sits on both levels, so basSembol finds it on the first and adds no Shift.
        KeySym yeni[2] = {s, s};
        XChangeKeyboardMapping(d, bos, 2, yeni, 1);
        // Keeps the local copy in step with the server, so a letter that occurs twice in harfler
        // is found by var and takes no second key.
        for (int l = 0; l < genislik; ++l)
            harita[(bos - enAz) * genislik + l] = l < 2 ? s : NoSymbol;
        --bos;
    }
    XFree(harita);
    // Waits until the server has handled the changes, so a connection opened after the return
    // reads the new map.
    XSync(d, False);
    XCloseDisplay(d);
    return tamam;
}

bool pencereYoneticisiVar()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    // True asks for an existing atom only: 0 comes back when nobody has named it, and asking does
    // not create it.
    const Atom denetim = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    bool var = false;
    if (denetim != 0) {
        Atom tur = 0;
        int bicim = 0;
        unsigned long adet = 0, kalan = 0;
        unsigned char* veri = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), denetim, 0, 1, False, AnyPropertyType, &tur, &bicim, &adet, &kalan,
                               &veri) == Success) {
            var = adet > 0;
            if (veri)
                XFree(veri);
        }
    }
    XCloseDisplay(d);
    return var;
}

Klavye::Klavye()
{
    Display* d = XOpenDisplay(nullptr);
    _d = d;
    int a, b, c, e;
    _var = d && XTestQueryExtension(d, &a, &b, &c, &e);
    qApp->installEventFilter(this);
}

Klavye::~Klavye()
{
    qApp->removeEventFilter(this);
    if (_d)
        XCloseDisplay(ekran(_d));
}

bool Klavye::bas(int tus, Qt::KeyboardModifiers m)
{
    const std::optional<KeySym> s = tusSembolu(tus);
    if (!s) {
        hata = QStringLiteral("no key for Qt key 0x%1").arg(tus, 0, 16);
        return false;
    }
    return basSembol(*s, m);
}

bool Klavye::yaz(QChar c)
{
    // One UTF-16 unit per call, so a character made of a surrogate pair can't be typed this way.
    return basSembol(harfSembolu(c.unicode()), Qt::NoModifier);
}

bool Klavye::basSembol(unsigned long sembol, Qt::KeyboardModifiers m)
{
    if (!_var) {
        hata = QStringLiteral("no X server with the test extension");
        return false;
    }
    Display* d = ekran(_d);
    const KeySym s = sembol;
    const KeyCode k = XKeysymToKeycode(d, s);
    if (!k) {
        hata = QStringLiteral("no key on the keyboard for symbol 0x%1").arg(qulonglong(s), 0, 16);
        return false;
    }
    // The second symbol of its key needs Shift.
    const bool ikinci = XkbKeycodeToKeysym(d, k, 0, 0) != s && XkbKeycodeToKeysym(d, k, 0, 1) == s;
    QList<KeyCode> degistiriciler;
    if (m & Qt::ControlModifier)
        degistiriciler << XKeysymToKeycode(d, XK_Control_L);
    if (m & Qt::AltModifier)
        degistiriciler << XKeysymToKeycode(d, XK_Alt_L);
    if ((m & Qt::ShiftModifier) || ikinci)
        degistiriciler << XKeysymToKeycode(d, XK_Shift_L);
    // As a person waits for a window that opens to take the keys: until the server's focus is on
    // the window the program holds active.
    const auto odakPencerede = [d] {
        QWidget* etkin = QApplication::activeWindow();
        if (!etkin)
            return false;
        Window odak = 0;
        int geriDonus = 0;
        XGetInputFocus(d, &odak, &geriDonus);
        return odak == Window(etkin->winId());
    };
    QElapsedTimer t;
    t.start();
    // qWait runs the event loop, which Qt needs to learn of a new active window. After 5 seconds
    // the keys are sent all the same, and ulasti decides whether they arrived.
    while (!odakPencerede() && t.elapsed() < 5000)
        QTest::qWait(5);
    const int once = _birakilan;
    // Tells the filter which key to count; it must be set before the events go out.
    _kod = k;
    const int basisOnce = _basisOlayi;
    const int birakisOnce = _birakisOlayi;
    for (KeyCode c : degistiriciler)
        XTestFakeKeyEvent(d, c, True, CurrentTime);
    XTestFakeKeyEvent(d, k, True, CurrentTime);
    XTestFakeKeyEvent(d, k, False, CurrentTime);
    for (auto it = degistiriciler.rbegin(); it != degistiriciler.rend(); ++it)
        XTestFakeKeyEvent(d, *it, False, CurrentTime);
    XSync(d, False);
    ++basilan;
    // The key's release, then the modifiers'. A press that closed its own window (a dialog left
    // by Escape or answered by Return, then deleted) or put a modal window over it has reached
    // the program even though its release can no longer: the toolkit drops a release for a
    // window gone or blocked.
    const auto ulasti = [&] {
        if (_birakisOlayi > birakisOnce)
            return true;
        if (_basisOlayi <= basisOnce)
            return false;
        QWindow* modal = QGuiApplication::modalWindow();
        return !_basisPenceresi || !_basisPenceresi->isVisible() || (modal && modal != _basisPenceresi.data());
    };
    t.restart();
    while (!ulasti() && t.elapsed() < 10000)
        QTest::qWait(5);
    // Stops the filter from counting late events of this key; the counts that ulasti reads stay as
    // they are.
    _kod = 0;
    if (!ulasti()) {
        QWidget* w = QApplication::activeWindow();
        Window odak = 0;
        int geriDonus = 0;
        XGetInputFocus(d, &odak, &geriDonus);
        hata = QStringLiteral("the key reached no window of the program (active window: %1 %2, the server's focus: %3)")
                   .arg(w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
                          : QStringLiteral("none"))
                   .arg(w ? qulonglong(w->winId()) : 0)
                   .arg(qulonglong(odak));
        return false;
    }
    t.restart();
    // _birakilan counts releases of whatever key: Ctrl+Shift+S waits for three. Running out of
    // time is no failure here, since a closed window gets none of them.
    while (_birakilan < once + 1 + int(degistiriciler.size()) && t.elapsed() < 2000)
        QTest::qWait(5);
    return true;
}

} // namespace x_klavye
