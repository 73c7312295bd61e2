#pragma once

#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

class KutuBase;

// A read of one kind over a value written as another (the integer read of a text setting).
class AyarTurHatasi : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The settings store: every setting is one record of box "ay" keyed by (group id, setting id).
// A setting never written reads as the caller's default and a read stores nothing. A write is
// visible to the next read at once and is on disk when the call returns; a write the store
// refuses is logged, leaves the old value in place and returns false.
//
// Reads go through an index over the box (the first record of each pair wins, as a walk of the
// box in key order would find it); the index is rebuilt whenever the box changed behind it.
class AyarServis {
public:
    static constexpr int64_t genelGrup = -1;

    AyarServis();
    ~AyarServis();

    std::shared_ptr<Ayar> getAyar(int64_t id, int64_t grupId) const;
    int64_t getAyarInt(int64_t id, int64_t grupId, int64_t varsayilan) const;
    // True exactly when the stored value is the integer 1.
    bool getAyarBool(int64_t id, int64_t grupId, bool varsayilan) const;
    QString getAyarString(int64_t id, int64_t grupId, const QString& varsayilan) const;

    bool setDeger(int64_t id, int64_t deger, int64_t grupId);
    bool setDeger(int64_t id, const QString& deger, int64_t grupId);
    bool setAyarBool(int64_t id, bool deger, int64_t grupId);

    // Last-shown marks of box "gs".
    std::shared_ptr<Gosterim> getGosterim(const QString& anahtar) const;
    // Marks the key as shown now; false when the store refused the write.
    bool gosterimKaydet(const QString& anahtar);

    // Global settings (group -1); each getter reads with its default.
    int metinYonu() const { return int(genelInt(1, 0)); }
    bool setMetinYonu(int v) { return setDeger(1, v, genelGrup); }
    int sayiSistemi() const { return int(genelInt(2, 0)); }
    bool setSayiSistemi(int v) { return setDeger(2, v, genelGrup); }
    int sesliBildirim() const { return int(genelInt(3, 0)); }
    bool setSesliBildirim(int v) { return setDeger(3, v, genelGrup); }
    int tema() const { return int(genelInt(4, 0)); }
    bool setTema(int v) { return setDeger(4, v, genelGrup); }
    int ekranAlintisi() const { return int(genelInt(5, 0)); }
    bool setEkranAlintisi(int v) { return setDeger(5, v, genelGrup); }
    // 3 on Windows, 1 on every other platform.
    int esitlemeZamanlamaType() const;
    bool setEsitlemeZamanlamaType(int v) { return setDeger(7, v, genelGrup); }
    int64_t esitlemeSonKontrolUtc() const { return genelInt(8, 0); }
    bool setEsitlemeSonKontrolUtc(int64_t v) { return setDeger(8, v, genelGrup); }
    // The maker's service's clock less this computer's, in milliseconds, as the last successful
    // synchronisation measured it; nothing when it could not (or never ran).
    std::optional<int64_t> esitlemeSaatFarkiMs() const;
    bool setEsitlemeSaatFarkiMs(std::optional<int64_t> v);
    int64_t esitlemeSonKayitUtc() const { return genelInt(9, 0); }
    bool setEsitlemeSonKayitUtc(int64_t v) { return setDeger(9, v, genelGrup); }
    int64_t mesajSonEsitlemeUtc() const { return genelInt(10, 0); }
    bool setMesajSonEsitlemeUtc(int64_t v) { return setDeger(10, v, genelGrup); }
    int64_t guncellemeDialogSonUtc() const { return genelInt(11, 0); }
    bool setGuncellemeDialogSonUtc(int64_t v) { return setDeger(11, v, genelGrup); }
    int uygulamayaVerilenPuan() const { return int(genelInt(14, 0)); }
    bool setUygulamayaVerilenPuan(int v) { return setDeger(14, v, genelGrup); }
    int64_t uygulamaPuanlamaUtc() const { return genelInt(15, 0); }
    bool setUygulamaPuanlamaUtc(int64_t v) { return setDeger(15, v, genelGrup); }
    bool setUygulamayaPuanlamaDialogGosterimUtc(int64_t v) { return setDeger(16, v, genelGrup); }
    // Written as 1 whatever is given; read as the integer read compared with 1.
    bool uygulamaPaylasimSoruldu() const { return genelInt(17, 0) == 1; }
    bool setUygulamaPaylasimSoruldu(bool = true) { return setDeger(17, 1, genelGrup); }
    int metinOlcek() const { return int(genelInt(18, 0)); }
    bool setMetinOlcek(int v) { return setDeger(18, v, genelGrup); }
    int arkaplanIslemleri() const { return int(genelInt(19, 0)); }
    bool setArkaplanIslemleri(int v) { return setDeger(19, v, genelGrup); }
    bool isArkaplanIslemleriAktif() const { return arkaplanIslemleri() == 0; }
    int64_t ogreticiSonKontrolUtc() const { return genelInt(20, 0); }
    bool setOgreticiSonKontrolUtc(int64_t v) { return setDeger(20, v, genelGrup); }
    int tamEkran() const { return int(genelInt(21, 1)); }
    bool setTamEkran(int v) { return setDeger(21, v, genelGrup); }
    bool isTamEkranAktif() const { return tamEkran() == 0; }
    int asistan() const { return int(genelInt(22, 0)); }
    bool setAsistan(int v) { return setDeger(22, v, genelGrup); }
    int temaGorunum() const { return int(genelInt(23, 1)); }
    bool setTemaGorunum(int v) { return setDeger(23, v, genelGrup); }
    bool isModernTema() const { return temaGorunum() == 1; }
    int telefonUzunluk() const { return int(genelInt(24, 10)); }
    bool setTelefonUzunluk(int v) { return setDeger(24, v, genelGrup); }
    // The system only ever writes false (the user dismissed the panel).
    bool isNasilKullanilirGoster() const { return getAyarBool(25, genelGrup, true); }
    bool setIsNasilKullanilirGoster(bool = false) { return setAyarBool(25, false, genelGrup); }
    // Only ever written true.
    bool isDigerUygulamalariInceleSoruldu() const { return getAyarBool(26, genelGrup, false); }
    bool setIsDigerUygulamalariInceleSoruldu(bool = true) { return setAyarBool(26, true, genelGrup); }
    QString telefonUlkeKodu() const { return getAyarString(27, genelGrup, QString()); }
    bool setTelefonUlkeKodu(const QString& v) { return setDeger(27, v, genelGrup); }
    bool isDilDosyasiDuzenlemeSoruldu() const { return getAyarBool(28, genelGrup, false); }
    bool setIsDilDosyasiDuzenlemeSoruldu(bool = true) { return setAyarBool(28, true, genelGrup); }
    int64_t kurulumTarihi() const { return genelInt(29, 0); }
    bool setKurulumTarihi(int64_t v) { return setDeger(29, v, genelGrup); }
    int smslereUlkeKodunuEkle() const { return int(genelInt(30, 0)); }
    bool setSmslereUlkeKodunuEkle(int v) { return setDeger(30, v, genelGrup); }
    bool isSmslereUlkeKodunuEkleAktif() const { return smslereUlkeKodunuEkle() == 0; }
    bool isHedefKitleDisindanKullanici() const { return getAyarBool(31, genelGrup, false); }
    bool setIsHedefKitleDisindanKullanici(bool = true) { return setAyarBool(31, true, genelGrup); }

private:
    struct Cift {
        int64_t grup;
        int64_t id;
        bool operator==(const Cift& o) const { return grup == o.grup && id == o.id; }
    };
    struct CiftHash {
        size_t operator()(const Cift& c) const noexcept
        {
            return std::hash<int64_t>{}(c.grup) * 1000003u ^ std::hash<int64_t>{}(c.id);
        }
    };

    int64_t genelInt(int64_t id, int64_t varsayilan) const { return getAyarInt(id, genelGrup, varsayilan); }
    bool yaz(int64_t id, Ayar::Deger deger, int64_t grupId);
    const std::unordered_map<Cift, std::shared_ptr<Ayar>, CiftHash>& dizin() const;

    mutable std::unordered_map<Cift, std::shared_ptr<Ayar>, CiftHash> _dizin;
    mutable const KutuBase* _dizinKutusu = nullptr;
    mutable uint64_t _dizinSurumu = 0;
};
