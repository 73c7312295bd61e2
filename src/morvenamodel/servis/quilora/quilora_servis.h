#pragma once

#include "morvenamodel/servis/quilora/dto/quilora_dto.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

struct Cevap;

// The sibling online-exam app's student accounts and notices, on the application's interface
// with the sign-in token. Every operation first makes sure someone is signed in.
class QuiloraServis {
public:
    static QuiloraServis& inst();

    QCoro::Task<bool> isOturumAcilmis();
    QCoro::Task<std::optional<std::vector<HesapBilgiDto>>> ogrenciHesapIdleriniGetir(QStringList emailler);
    QCoro::Task<std::optional<HesapOlusturCevapDto>> ogrenciHesapOlustur(std::vector<EklenecekDto> ogrenciler);
    QCoro::Task<std::optional<SifreGuncelleCevapDto>> ogrenciSifreleriniGuncelle(std::vector<int64_t> hesaplar);
    QCoro::Task<std::optional<BildirimGonderCevapDto>> bildirimGonder(QString metin, std::vector<int64_t> hesaplar);

    static bool _isBasarili(const std::optional<Cevap>& cevap);
    // Asks whether to sign in now and opens the sign-in screen on yes (the account screens).
    static void setOturumAcmaTeklifi(std::function<QCoro::Task<void>()> teklif);

private:
    QuiloraServis() = default;
    QCoro::Task<std::optional<std::string>> gonder(int islem, std::string data);
};
