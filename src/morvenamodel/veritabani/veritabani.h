#pragma once

#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/tablo/veritabani_type.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class EsitlemeCalisma;
class CevapAnahtariDbTablo;
class DersDbTablo;
class DesenDbTablo;
class FormKlasorDbTablo;
class FormKlasorItemDbTablo;
class KagitDbTablo;
class KazanimDbTablo;
class KazanimGrupDbTablo;
class OgrenciDbTablo;
class OkulDbTablo;
class OptikFormDbTablo;
class OptikFormAlanDbTablo;
class OptikFormUyariDbTablo;
class SinavDbTablo;
class SinavGrupDbTablo;
class SinavKazanimDbTablo;
class SmsGonderimDbTablo;
class MesajSablonDbTablo;
class SonucDbTablo;
class StandartDataDbTablo;
class SmsApiDbTablo;
class TytNetDbTablo;
class SinavOgrenciDbTablo;

// The main database "morvena2.db": creation at schema version 11, upgrades of older files (with a
// safety copy before each of the steps 7 to 11), the id-counter reset, the wipe and the
// synchronisation routine. The connection object lives for the whole process; table objects keep
// a reference to it across close and reopen.
class Veritabani {
public:
    static constexpr int surum = 11;
    static constexpr const char* dosyaAdi = "morvena2.db";
    static constexpr const char* yedekOnEki = "morvena_yedek_";

    // Makes the run object of one synchronisation; the synchronisation subsystem installs it.
    using EsitlemeFabrikasi = std::function<std::unique_ptr<EsitlemeCalisma>(SqliteBaglanti&)>;

    static Veritabani& inst();

    // Opens (creating or upgrading) the file unless it is open already, then resets the id counter.
    // Throws VeritabaniHatasi when the file cannot be opened, an upgrade step fails (the file keeps its
    // old version and contents) or the file is of a newer version (left untouched).
    void init();
    bool isAcik() const { return _baglanti.isAcik(); }
    void kapat();

    VeritabaniType type() const { return _type; }
    // The shared connection; throws when the database is not open.
    SqliteBaglanti& baglanti();

    // Sets the id counter's time part from the largest stored id; never moves it backwards.
    void sonUidBul();
    // Deletes every row of the 23 tables (no linked rows, no markers) and the record of unsent rows,
    // then every deletion marker.
    // Given a transaction, the rows go with it and the markers once it commits, so a wipe and the inserts
    // that follow it can take effect together or not at all.
    bool tumVerileriSil(SqliteIslem* islem = nullptr);

    // Whether a local row or deletion waits for a run the service acknowledges.
    bool gonderilmemisVar();
    // Records every row as not yet sent (after a restore, whose rows the service may not hold).
    void hepsiniGonderilmemisYap();
    // Writes a snapshot of the open database to the path without the record of unsent rows: what
    // a backup holds.
    void anlikKopyaYaz(const QString& yol);

    // One synchronisation run of the given kind (1 changes since the last one, 2 everything, 3 replace
    // the local data). Never throws: an error gives false, shown with notices on.
    QCoro::Task<bool> sunucuIleEsitle(int esitlemeYontemType = 1, bool isBildirimGoster = false);
    static void setEsitlemeFabrikasi(EsitlemeFabrikasi fabrika);

    // Replaces the database with a copy of the given file after checking it (a readable SQLite file whose
    // version is 1 to 11 and whose integrity check passes), then reopens, upgrading it when older. On any
    // failure the database stays as it was (reopened when it was open), the upgrade copies this call
    // made are removed (those there before stay) and VeritabaniHatasi is thrown.
    void dosyadanDegistir(const QString& kaynak);
    // Throws VeritabaniHatasi unless the file is a database that dosyadanDegistir would accept.
    static void dosyaDogrula(const QString& yol);

    static QString getSqlliteVeritabaniYol();
    static QString getSqlliteVeritabaniKlasorYol();
    // The databases folder (default: the application-data folder + "/databases"); set by start-up.
    static void setVeritabaniKlasoru(const QString& klasor);

    // Throws VeritabaniHatasi unless this version can work on the open database (of version 1 to 11;
    // it may be open read-only): once the upgrade steps have brought it to this version, every table
    // has the columns (names and types), the primary key and the rowids of a new file, and its ids
    // leave the id scheme room for new ones. An older file is upgraded in a copy in memory, without
    // logging; the file itself is not changed. Safe on a worker thread. `guncelDenetim`, when given, then
    // runs on the database as this version sees it (that copy, for an older file).
    static void semaDenetle(SqliteBaglanti& db, const std::function<void(SqliteBaglanti&)>& guncelDenetim = {});
    // Throws VeritabaniHatasi unless every value of the open database, of this version, reads back: its
    // storage class is one its table's row reader takes for the column, and it is not NULL where the
    // creation step declares the column NOT NULL; and where the program bounds a column
    // (DegerSinirlari), the value lies within that bound. What each reader takes is asked of the
    // readers themselves, once; each table is then checked in one pass. For a file whose integrity check has
    // passed (a NULL against the file's own NOT NULL is that check's to find). Defined with the table
    // classes; safe on a worker thread.
    static void degerleriDenetle(SqliteBaglanti& db);

    // Creation and upgrade steps of the file; public for the fixtures' checks.
    static void onCreate(SqliteBaglanti& baglanti);
    static void onUpgrade(SqliteBaglanti& baglanti, int eskiSurum);
    // The safety copies of the steps an upgrade from eskiSurum will run, taken before it begins.
    static void yedekleriAl(SqliteBaglanti& baglanti, int eskiSurum);

    // The table objects, each made on first use. They fail with VeritabaniHatasi while the database
    // is not open.
    CevapAnahtariDbTablo& cevapAnahtari();
    DersDbTablo& ders();
    DesenDbTablo& desen();
    FormKlasorDbTablo& formKlasor();
    FormKlasorItemDbTablo& formKlasorItem();
    KagitDbTablo& kagit();
    KazanimDbTablo& kazanim();
    KazanimGrupDbTablo& kazanimGrup();
    OgrenciDbTablo& ogrenci();
    OkulDbTablo& okul();
    OptikFormDbTablo& optikForm();
    OptikFormAlanDbTablo& optikFormAlan();
    OptikFormUyariDbTablo& optikFormUyari();
    SinavDbTablo& sinav();
    SinavGrupDbTablo& sinavGrup();
    SinavKazanimDbTablo& sinavKazanim();
    SmsGonderimDbTablo& smsGonderim();
    MesajSablonDbTablo& mesajSablon();
    SonucDbTablo& sonuc();
    StandartDataDbTablo& standartData();
    SmsApiDbTablo& smsApi();
    TytNetDbTablo& tytNet();
    SinavOgrenciDbTablo& sinavOgrenci();

private:
    Veritabani() = default;

    VeritabaniType _type = VeritabaniType::sqllite;
    SqliteBaglanti _baglanti;
    // Defined with the table classes; shared_ptr so this header needs no complete type.
    struct Tablolar;
    std::shared_ptr<Tablolar> _tablolar;
    Tablolar& tablolar();
};
