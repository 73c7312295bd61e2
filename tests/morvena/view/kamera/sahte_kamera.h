#pragma once

// A camera for the camera screen's tests: it lists the cameras it is given, records what was
// asked of it, and hands frames to the stream on request.

#include "morvena/view/kamera/kamera_platform.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kamera_test {

struct SahteKameraKaydi {
    std::vector<QString> baglananlar;
    std::vector<kamera::KameraCozunurluk> cozunurlukler;
    int kapatilan = 0;
    int listeSorgusu = 0;
    bool baslatmaHatasi = false;
    std::string hataMetni = "busy";
    // What a photograph returns: its file, or nothing when taking it failed.
    std::optional<QString> fotograf;
    // The stream of the latest connection; empty until it starts.
    std::function<void(kamera::KameraFrame)> akis;
    QPointer<QWidget> onizleme;

    // One frame into the latest stream; false when none streams.
    bool kareGonder()
    {
        if (!akis)
            return false;
        akis(kamera::KameraFrame{});
        return true;
    }
};

class SahteKameraBaglantisi : public kamera::KameraBaglantisi {
public:
    explicit SahteKameraBaglantisi(SahteKameraKaydi& k) : _k(k) {}
    QCoro::Task<void> baslat() override
    {
        if (_k.baslatmaHatasi)
            throw kamera::KameraHatasi(_k.hataMetni);
        _baslatildi = true;
        co_return;
    }
    bool isBaslatildi() const override { return _baslatildi; }
    void yonuKilitle() override {}
    bool isAkiyor() const override { return _akiyor; }
    void akisiBaslat(std::function<void(kamera::KameraFrame)> f) override
    {
        _akiyor = true;
        _k.akis = std::move(f);
    }
    QCoro::Task<void> kapat() override
    {
        ++_k.kapatilan;
        co_return;
    }
    QCoro::Task<std::optional<QString>> fotografCek() override { co_return _k.fotograf; }
    QWidget* onizlemeOlustur(QWidget* ebeveyn) override
    {
        auto* l = new QLabel(QStringLiteral("onizleme"), ebeveyn);
        _k.onizleme = l;
        return l;
    }
    double enBoyOrani() const override { return 16.0 / 9.0; }
    QSize onizlemeBoyutu() const override { return {1920, 1080}; }

private:
    SahteKameraKaydi& _k;
    bool _baslatildi = false;
    bool _akiyor = false;
};

class SahteKameraPlatform : public kamera::KameraPlatform {
public:
    SahteKameraPlatform(SahteKameraKaydi& k, std::vector<kamera::KameraTanim> kameralar)
        : _k(k), _kameralar(std::move(kameralar))
    {
    }
    QCoro::Task<std::vector<kamera::KameraTanim>> kameralar() override
    {
        ++_k.listeSorgusu;
        co_return _kameralar;
    }
    std::unique_ptr<kamera::KameraBaglantisi> baglan(const kamera::KameraTanim& kamera, kamera::KameraCozunurluk c) override
    {
        _k.baglananlar.push_back(kamera.ad);
        _k.cozunurlukler.push_back(c);
        return std::make_unique<SahteKameraBaglantisi>(_k);
    }

private:
    SahteKameraKaydi& _k;
    std::vector<kamera::KameraTanim> _kameralar;
};

}
