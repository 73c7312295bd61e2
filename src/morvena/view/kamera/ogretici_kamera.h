#pragma once

#include "arayuz/widget/ogretici_base.h"

#include <QPointer>

// The camera reading screen's tour, its spoken-feedback mark and its two reading tips.
class OgreticiKamera : public OgreticiBase {
public:
    static inline const QString seslendirTercihi = QStringLiteral("ogretici_kagit_okuma_seslendir");

    OgreticiKamera() : OgreticiBase(Qt::black) {}

    QString ogreticiAd() const override { return QStringLiteral("ogretici_kagit_kamera"); }
    QCoro::Task<void> initTargets() override;
    // Records the tour whatever key is given; the spoken-feedback mark is then no longer due.
    QCoro::Task<void> setGosterildi(QString ad) override;
    // The tour once per installation, then the spoken-feedback mark when it is still due.
    QCoro::Task<void> goster() override;

    std::vector<OgreticiHedef> getKamerayiDuzTutun() const;
    std::vector<OgreticiHedef> getHataliOptik() const;
    std::vector<OgreticiHedef> getSesliGeribildirim() const;

    static bool isSeslendirmeIsaretiGosterildi();

    QPointer<QWidget> optikForm;
    QPointer<QWidget> ayarlar;
    QPointer<QWidget> keyYardim;
    QPointer<QWidget> mesajlar;
};
