#pragma once

#include "morvenamodel/model/ogretici/ogretici_entity.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/tablo/veritabani_type.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class OgreticiGrupDbTablo;
class OgreticiDbTablo;
class OgreticiAdimDbTablo;
class OgreticiResimDbTablo;

// One reply of the tutorial catalogue, turned into records: tutorials ("a"), pictures ("b"),
// steps ("c"), groups ("d") and deletions ("e": id and kind).
struct OgreticiKatalog {
    struct Silinen {
        int64_t uid = 0;
        int tur = 0;  // 1 tutorial, 2 step, 3 group, 4 picture
    };
    std::vector<OgreticiEntity> ogreticiler;
    std::vector<OgreticiResimEntity> resimler;
    std::vector<OgreticiAdimEntity> adimlar;
    std::vector<OgreticiGrupEntity> gruplar;
    std::vector<Silinen> silinenler;

    // Reads the reply's JSON text. Missing or null values read 0 or the empty text; a value of another
    // kind, or a list key holding something else, throws std::invalid_argument. An empty text is an
    // empty reply.
    static OgreticiKatalog fromJsonMetni(const QByteArray& metin);
};

// The system database "sistem.db" (version 2) of the maker's tutorials, beside the main database.
class VeritabaniSistem {
public:
    static constexpr int surum = 2;
    static constexpr const char* dosyaAdi = "sistem.db";

    static VeritabaniSistem& inst();
    ~VeritabaniSistem();

    // Opens (creating or upgrading) the file unless open already; errors reach the caller.
    void init();
    bool isAcik() const { return _baglanti.isAcik(); }
    void kapat();
    VeritabaniType type() const { return _type; }
    SqliteBaglanti& baglanti();

    // Created on first use; throw while the database is not open.
    OgreticiGrupDbTablo& ogreticiGrup();
    OgreticiDbTablo& ogretici();
    OgreticiAdimDbTablo& ogreticiAdim();
    OgreticiResimDbTablo& ogreticiResim();

    // Applies a catalogue reply: adds the records not stored and updates the stored ones in one
    // transaction (rows the reply leaves out stay), then deletes the listed deletions by id.
    // False on any error; a failure before the deletions leaves the tables as they were.
    bool ogreticileriEsitle(const OgreticiKatalog& katalog);

    static void onCreate(SqliteBaglanti& baglanti);
    static void onUpgrade(SqliteBaglanti& baglanti, int eskiSurum);

private:
    VeritabaniSistem();
    bool _ogreticileriEsitleSqllite(const OgreticiKatalog& katalog);

    VeritabaniType _type = VeritabaniType::sqllite;
    SqliteBaglanti _baglanti;
    std::unique_ptr<OgreticiGrupDbTablo> _ogreticiGrup;
    std::unique_ptr<OgreticiDbTablo> _ogretici;
    std::unique_ptr<OgreticiAdimDbTablo> _ogreticiAdim;
    std::unique_ptr<OgreticiResimDbTablo> _ogreticiResim;
};
