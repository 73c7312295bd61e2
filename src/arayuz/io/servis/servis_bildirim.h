#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Where the service layer reports: notifications for the user and records for the log. The
// application points it at its notifications and log at start; tests record what arrives.
// Nothing here ever carries a reply body or a sign-in token.
class ServisBildirim {
public:
    enum class Tur { hata, uyari, olumlu, bilgi, log };
    using Hedef = std::function<void(Tur tur, const QString& metin, const QString& konum)>;

    static void hata(const QString& metin) { kullaniciya(Tur::hata, metin); }
    static void uyari(const QString& metin) { kullaniciya(Tur::uyari, metin); }
    static void olumlu(const QString& metin) { kullaniciya(Tur::olumlu, metin); }
    static void bilgi(const QString& metin) { kullaniciya(Tur::bilgi, metin); }
    static void log(const QString& mesaj, const QString& konum) { gonder(Tur::log, mesaj, konum); }

    // The notices of calls the user did not start (the start-up checks and their retries): each
    // text once while the program runs, and none while the user waits on a call of their own
    // (KullaniciBekliyor): those wait until its answer has been given.
    static void arkaPlanHata(const QString& metin) { arkaPlan(Tur::hata, metin); }
    static void arkaPlanUyari(const QString& metin) { arkaPlan(Tur::uyari, metin); }

    // While one lives, the user waits on the answer to something they asked for (a sign-in, a new
    // account, a password reset, the QR sign-in).
    class KullaniciBekliyor {
    public:
        KullaniciBekliyor();
        ~KullaniciBekliyor();
        KullaniciBekliyor(const KullaniciBekliyor&) = delete;
        KullaniciBekliyor& operator=(const KullaniciBekliyor&) = delete;
    };

    // While one lives, the notices above are kept in it rather than shown (the log and the
    // background notices go on as ever): the caller says many answers at once in one notice.
    // The newest one keeps them; it hands them on, in order, to the one before when it goes.
    class Toplayici {
    public:
        Toplayici();
        ~Toplayici();
        Toplayici(const Toplayici&) = delete;
        Toplayici& operator=(const Toplayici&) = delete;
        // What came since the last call, in order.
        std::vector<std::pair<Tur, QString>> al();

        // While one lives, notices are shown again: a screen the user works on meanwhile.
        class Duraklat {
        public:
            Duraklat();
            ~Duraklat();
            Duraklat(const Duraklat&) = delete;
            Duraklat& operator=(const Duraklat&) = delete;

        private:
            Toplayici* _tutulan;
        };

    private:
        friend class ServisBildirim;
        std::vector<std::pair<Tur, QString>> _gelenler;
        Toplayici* _onceki = nullptr;
    };

    // An empty function restores the default, which writes to the debug output.
    static void setHedef(Hedef hedef);
    // Where the notices of calls the user did not start go, so that they can make way for the
    // others; without one they go to the ordinary target.
    static void setArkaPlanHedef(Hedef hedef);
    // Tests: forget the background texts already shown and any held back.
    static void _arkaPlanSifirla();

private:
    static void kullaniciya(Tur tur, const QString& metin);
    static void gonder(Tur tur, const QString& metin, const QString& konum);
    static void arkaPlan(Tur tur, const QString& metin);
    static void arkaPlanIlet(Tur tur, const QString& metin);
};
