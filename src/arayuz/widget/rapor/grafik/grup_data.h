#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The three colours of one chart series, strongest first (0xAARRGGBB).
struct RenkGrup {
    uint32_t renk1 = 0;
    uint32_t renk2 = 0;
    uint32_t renk3 = 0;

    bool operator==(const RenkGrup&) const = default;

    static RenkGrup kirmizi() { return {0xFFF25050, 0xFFE68585, 0xFFF0B4B4}; }
    static RenkGrup yesil() { return {0xFF03FC2C, 0xFF87F599, 0xFFBCF7C6}; }
    static RenkGrup mavi() { return {0xFF7297ED, 0xFF88A1DB, 0xFFBBCAED}; }
    static RenkGrup sari() { return {0xFFEBC728, 0xFFFAD966, 0xFFF7E297}; }
    static RenkGrup pembe() { return {0xFFE848C1, 0xFFF78DDD, 0xFFF5C6E9}; }
    static RenkGrup turuncu() { return {0xFFF58F27, 0xFFF7AB5E, 0xFFFACB9B}; }
    static RenkGrup mor() { return {0xFF9327F5, 0xFFBC78FA, 0xFFDABCF5}; }

    // The seven groups in palette order; series i of an open-ended chart takes entry i % 7.
    static const QList<RenkGrup>& renkGrupListe();
};

struct SeriData {
    QString ad;
    bool isAlan = false;
    QList<double> degerler;
    RenkGrup renkGrup;
};

// Frame colours of one chart look.
struct GrafikRenkleri {
    uint32_t arkaplanAlt;
    uint32_t arkaplanUst;
    uint32_t yazi;
    uint32_t aciklama;
    uint32_t cizgi;

    static GrafikRenkleri koyu() { return {0xFF2C274C, 0xFF46426C, 0xFFFCFFFF, 0xFFCAC9F2, 0xFF6E6D94}; }
    static GrafikRenkleri acik() { return {0xFFFCFFFF, 0xFFF5F7F7, 0xFF2C274C, 0xFF2C274C, 0xFF6E6D94}; }
    static GrafikRenkleri icin(bool isKoyu) { return isKoyu ? koyu() : acik(); }
};

// One chart: 0 line, 1 area, 2 column, 3 stacked column, 4 pie; any other kind draws as 1.
class GrupData {
public:
    struct Secenekler {
        std::optional<QStringList> altEtiketler;
        std::optional<double> maxY;
        std::optional<double> pastaMax;
    };

    GrupData(QString baslik, int grafikTuru, bool isKoyu, double minY, Secenekler secenekler = {});

    QString baslik;
    bool isKoyu;
    double minY;
    std::optional<double> maxY;
    std::optional<double> pastaMax;
    int grafikTuru;
    QList<SeriData> seriler;
    std::optional<QStringList> altEtiketler;

    // The kind actually drawn: unknown kinds fall back to the area chart.
    int cizimTuru() const;
    double getToplam() const;
    // Largest value of all series, never below 0.
    double getMax() const;
    // getMax as of the first read; later series do not change it.
    double max();

private:
    std::optional<double> _max;
};
