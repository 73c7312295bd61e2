/*
 * Gives the export tests a fixture that runs the controller's export to its end and keeps what
 * would otherwise leave the program. SetUp puts recording hooks into the controller's static
 * members, and TearDown empties them again, including the ones that single tests install. A test
 * builds a form and classes with the static helpers, hands them to disariAktar and then reads the
 * returned files or the recorded members.
 */
#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/view/optik_form/disari_aktar/base_controller.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"

#include "../optik_standart/form_kurulum_ortami.h"
#include "destek/qt_yazdir.h"

#include <QProcess>
#include <QTemporaryDir>

#include <mutex>

// The export with the real renderer on small forms (10 pixels per cell), scripted dialogs and
// recorded outside channels; the file list, share and print only record what reaches them.
class DisariAktarTest : public FormKurulumTest {
protected:
    void SetUp() override
    {
        FormKurulumTest::SetUp();
        ayar().setGoruntuKaliteType(0);  // the smallest scale the export knows: 30 px per cell
        optik_form::BaseController::paylasici = [this](QList<DosyaData> d) -> QCoro::Task<bool> {
            paylasilan.append(d);
            ++paylasmaSayisi;
            co_return true;
        };
        optik_form::BaseController::yazdirici = [this](DosyaData d) -> QCoro::Task<bool> {
            yazdirilan.append(d);
            co_return true;
        };
        ortam.nav.kaydet(DosyaController::rota, [this] { return dosyaEkrani(); });
    }
    void TearDown() override
    {
        optik_form::BaseController::paylasici = {};
        optik_form::BaseController::yazdirici = {};
        // SetUp leaves these three alone, but tests set them with lambdas that may hold this
        // fixture, and the static members outlive it.
        optik_form::BaseController::ogrenciCizilebilir = {};
        optik_form::BaseController::grupBasliyor = {};
        optik_form::BaseController::sayfaVerildi = {};
        FormKurulumTest::TearDown();
    }
    EkranBase* dosyaEkrani()
    {
        ++dosyaListesiSayisi;
        return new EkranBase;
    }
    // The object is a fresh temporary each time, yet a value set through one is seen by later
    // exports, so settings carry over within a test until set again.
    static optik_form::Ayar ayar() { return {}; }

    // A quick form with a three-digit number field on the given paper, landscape.
    static OptikFormEntity form(int64_t kagit, const QString& ad = QStringLiteral("Deneme"))
    {
        OptikFormEntity f;
        f.a = 5000 + kagit;
        f.c = ad;
        FormSabitleri::setOptikFormAlanlari(QStringLiteral("ABCD"), f, std::nullopt, QStringLiteral("0123456789"), 3, 5);
        f.d = kagit;
        f.e = 1;
        return f;
    }
    static OgrenciEntity ogrenci(QString ad, int64_t no, QString sinif = QStringLiteral("9-A"))
    {
        OgrenciEntity o;
        o.d = std::move(ad);
        o.e = no;
        o.f = std::move(sinif);
        return o;
    }
    static optik_form::SinifData sinif(const QString& ad, std::vector<OgrenciEntity> ogrenciler)
    {
        optik_form::SinifData s;
        s.isSecildi = true;
        s.sinifAd = ad;
        s.ogrenciler = std::move(ogrenciler);
        return s;
    }
    // Numbers run on from ilkNo and names from 1: n = 3 gives 100, 101, 102 with Ogrenci 1 to
    // Ogrenci 3; n = 0 gives an empty list.
    static std::vector<OgrenciEntity> ogrenciler(int n, int64_t ilkNo = 100)
    {
        std::vector<OgrenciEntity> l;
        for (int i = 0; i < n; ++i)
            l.push_back(ogrenci(QStringLiteral("Ogrenci %1").arg(i + 1), ilkNo + i));
        return l;
    }
    static QStringList adlar(const QList<DosyaData>& l)
    {
        QStringList s;
        for (const auto& d : l)
            s << d.tamAd();
        return s;
    }
    // The numbers of the students laid out onto pages, in order; those `basarisiz` picks cannot be drawn.
    void cizilenleriKaydet(std::function<bool(const OgrenciEntity&)> basarisiz = {})
    {
        optik_form::BaseController::ogrenciCizilebilir = [this, basarisiz](const OgrenciEntity& o) {
            {
                // The hook can run on the export's worker thread.
                std::lock_guard l(_kilit);
                // Noted before the verdict, so a refused student is in the list too.
                cizilenler.push_back(o.e);
            }
            return !(basarisiz && basarisiz(o));
        };
    }
    static QList<DosyaData> disariAktar(optik_form::BaseController& c, bool pdf = false, bool tekil = false,
                                        std::optional<std::vector<optik_form::SinifData>> s = std::nullopt)
    {
        // Runs an event loop until the export ends, so calls queued to this thread by the worker
        // are still served.
        return QCoro::waitFor(c.dosyalariKaydet(pdf, tekil, std::move(s)));
    }
    // A poppler tool's output, or nothing when it is not installed.
    static std::optional<QString> poppler(const QString& arac, QStringList args)
    {
        QProcess p;
        p.start(arac, args);
        if (!p.waitForStarted(3000))
            return std::nullopt;
        // The exit code plays no part: a tool that started but failed still gives a string,
        // perhaps an empty one.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::vector<int64_t> cizilenler;
    QList<DosyaData> paylasilan;
    int paylasmaSayisi = 0;
    QList<DosyaData> yazdirilan;
    int dosyaListesiSayisi = 0;

private:
    std::mutex _kilit;
};
