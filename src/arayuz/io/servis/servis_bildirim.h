#pragma once

#include <QString>

#include <functional>

// Where the service layer reports: notifications for the user and records for the log. The
// application points it at its notifications and log at start; tests record what arrives.
// Nothing here ever carries a reply body or a sign-in token.
class ServisBildirim {
public:
    enum class Tur { hata, uyari, olumlu, bilgi, log };
    using Hedef = std::function<void(Tur tur, const QString& metin, const QString& konum)>;

    static void hata(const QString& metin) { gonder(Tur::hata, metin, {}); }
    static void uyari(const QString& metin) { gonder(Tur::uyari, metin, {}); }
    static void olumlu(const QString& metin) { gonder(Tur::olumlu, metin, {}); }
    static void bilgi(const QString& metin) { gonder(Tur::bilgi, metin, {}); }
    static void log(const QString& mesaj, const QString& konum) { gonder(Tur::log, mesaj, konum); }

    // An empty function restores the default, which writes to the debug output.
    static void setHedef(Hedef hedef);

private:
    static void gonder(Tur tur, const QString& metin, const QString& konum);
};
