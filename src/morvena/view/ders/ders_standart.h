#pragma once

#include "morvena/servis/standart_data_servis.h"

#include <qcoro/qcorotask.h>

// The 24 built-in courses (ids 1 to 24) and the course packs of the national exams. Every call
// builds fresh objects; six names follow the interface language of that moment.
class DersStandart {
public:
    static std::shared_ptr<DersEntity> _sistem(const QString& ad, int64_t id);

    static std::shared_ptr<DersEntity> matematik();
    static std::shared_ptr<DersEntity> turkce();
    static std::shared_ptr<DersEntity> dinKulturu();
    static std::shared_ptr<DersEntity> yabanciDil();
    static std::shared_ptr<DersEntity> inkilapTarihi();
    static std::shared_ptr<DersEntity> fenBilgisi();
    static std::shared_ptr<DersEntity> sosyalBilimler();
    static std::shared_ptr<DersEntity> fizik();
    static std::shared_ptr<DersEntity> kimya();
    static std::shared_ptr<DersEntity> biyoloji();
    static std::shared_ptr<DersEntity> tarih();
    static std::shared_ptr<DersEntity> cografya();
    static std::shared_ptr<DersEntity> felsefe();
    static std::shared_ptr<DersEntity> edebiyat();
    static std::shared_ptr<DersEntity> tarih2();
    static std::shared_ptr<DersEntity> cografya2();
    static std::shared_ptr<DersEntity> ekSosyal();
    static std::shared_ptr<DersEntity> sayisalBolum();
    static std::shared_ptr<DersEntity> sozelBolum();
    static std::shared_ptr<DersEntity> genelYetenek();
    static std::shared_ptr<DersEntity> genelKultur();
    static std::shared_ptr<DersEntity> egitimBilimleri();
    static std::shared_ptr<DersEntity> ogretmenAlanBilgi();
    static std::shared_ptr<DersEntity> tip();

    // The name of built-in course id in the language of the moment; empty outside 1 to 24.
    static QString ad(int64_t id);
    // The course of an id 1 to 24, or nothing.
    static std::shared_ptr<DersEntity> getir(int64_t id);

    static StandartDataServis::Liste<DersEntity> liste();
    // Installs the missing ones in id order; with isEsitle the data-change event once at the end.
    static QCoro::Task<void> standartOlustur(bool isEsitle = false);

    static QCoro::Task<void> lgsDersleriniEkle();
    static QCoro::Task<void> tytDersleriniEkle();
    static QCoro::Task<void> aytDersleriniEkle();
    static QCoro::Task<void> ydtDersleriniEkle();
    static QCoro::Task<void> kpssGenelDersleriniEkle();
    static QCoro::Task<void> kpssEgitimDersleriniEkle();
    static QCoro::Task<void> kpssOabtDersleriniEkle();
    static QCoro::Task<void> alesDersleriniEkle();
    static QCoro::Task<void> tusDersleriniEkle();
    static QCoro::Task<void> denemeYabanciDersleriniEkle();

    // Adds the courses of the ids in this order, each awaited before the next.
    static QCoro::Task<void> paketEkle(std::vector<int64_t> idler);
};
