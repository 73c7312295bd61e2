#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/isolate.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

QString YedeklemeHelper::getYedekDosyaAd()
{
    const QDateTime simdi = ZamanHelper::simdi().toLocalTime();
    auto iki = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QDate g = simdi.date();
    const QTime s = simdi.time();
    return QLatin1String(onEk) + '_' + iki(g.day()) + '_' + iki(g.month()) + '_' + QString::number(g.year()) + '_' +
           iki(s.hour()) + '_' + iki(s.minute()) + '.' + QLatin1String(uzanti);
}

QCoro::Task<std::optional<QString>> YedeklemeHelper::yedekOlustur(bool isResimlerDahil)
{
    const QString konum = QStringLiteral("YedeklemeHelper->yedekOlustur");
    QString arsivYolu;
    QStringList klasorler;
    // The database goes in as a snapshot taken with the backup API, never as the live file.
    auto anlik = std::make_shared<QTemporaryDir>(FileHelper::geciciDizin() + QStringLiteral("/yedek-XXXXXX"));
    QString anlikDb;
    try {
        if (!anlik->isValid())
            throw std::runtime_error("cannot make a folder for the database snapshot");
        anlikDb = anlik->filePath(QLatin1String(Veritabani::dosyaAdi));
        if (isResimlerDahil) {
            const std::optional<QString> kagit = KagitServis::getKagitKlasorYol();
            if (!kagit)
                throw std::runtime_error("no paper-image folder");
            // Exam folders only (links followed); a plain file there is no exam's and is left out.
            for (const QFileInfo& g : QDir(*kagit).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                klasorler << g.absoluteFilePath();
        }
        arsivYolu = FileHelper::getGeciciKlasor() + getYedekDosyaAd();
        Veritabani::inst().baglanti().yedekle(anlikDb);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
        co_return std::nullopt;
    }
    Isolate isci(QStringLiteral("Yedek Isolate"));
    isci.start();
    auto is = isci.calistir([arsivYolu, anlikDb, klasorler]() -> std::optional<QByteArray> {
        try {
            ZipArsiv::diskteOlustur(arsivYolu, {anlikDb}, klasorler);
            return QByteArray();
        } catch (const std::exception& e) {
            return QByteArray(e.what());
        }
    });
    const std::optional<QByteArray> cevap = co_await is;
    isci.kill();
    anlik.reset();
    if (!cevap || !cevap->isEmpty()) {
        LogHelper::inst().ekle(cevap ? QString::fromUtf8(*cevap) : QStringLiteral("the zip worker gave no answer"), konum);
        co_return std::nullopt;
    }
    co_return arsivYolu;
}

QString YedeklemeHelper::hataMetni(const GeriYuklemeSonuc& sonuc)
{
    const Dil& dil = Dil::inst();
    switch (sonuc.hata) {
    case GeriYuklemeHataType::yok: return {};
    case GeriYuklemeHataType::esitlemeSuruyor: return dil.esitlemeSurerkenYapilamaz();
    case GeriYuklemeHataType::arsivDegil: return dil.yedekArsivDegil();
    case GeriYuklemeHataType::guvensizArsiv: return dil.yedekArsivGuvensiz();
    case GeriYuklemeHataType::beklenmeyenGirdi: return dil.yedekBeklenmeyenGirdi();
    case GeriYuklemeHataType::veritabaniYok: return dil.yedekVeritabaniYok();
    case GeriYuklemeHataType::veritabaniBozuk: return dil.yedekVeritabaniBozuk();
    case GeriYuklemeHataType::veritabaniYeni: return dil.yedekVeritabaniYeni();
    case GeriYuklemeHataType::klasorYok:
    case GeriYuklemeHataType::yazilamadi: return dil.yedekYazilamadi();
    }
    return DilGenel::inst().islemGerceklestirilemedi();
}

void YedeklemeHelper::sunucuVerileriniSilBaslat()
{
    auto calis = []() -> QCoro::Task<void> {
        try {
            auto sil = EsitlemeServis::inst().tumVerileriSil();
            if (co_await sil)
                co_return;
            // Nobody signed in means there is no copy to wipe; offline was told by the wipe.
            HesapKapisi& kapi = HesapKapisi::aktif();
            auto baglanti = kapi.internetVar(false);
            if (!co_await baglanti)
                co_return;
            auto anahtar = kapi.oturumAnahtari();
            if ((co_await anahtar).isEmpty())
                co_return;
            Bildirim::uyari(Dil::inst().sunucudakiVerilerSilinemedi());
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("YedeklemeHelper->sunucuVerileriniSilBaslat"));
            Bildirim::uyari(Dil::inst().sunucudakiVerilerSilinemedi());
        }
    };
    calis();
}

QCoro::Task<bool> YedeklemeHelper::yedekGeriYukle(QString arsivYolu)
{
    const QString konum = QStringLiteral("YedeklemeHelper->yedekGeriYukle");
    try {
        auto geriYukle = YedekGeriYuklemeServis::arsivdenGeriYukle(arsivYolu);
        const GeriYuklemeSonuc sonuc = co_await geriYukle;
        if (!sonuc.isBasarili()) {
            LogHelper::inst().ekle(QStringLiteral("refused (%1): %2").arg(int(sonuc.hata)).arg(sonuc.ayrinti), konum);
            Bildirim::uyari(hataMetni(sonuc));
            co_return false;
        }
        // The restore has reopened the database and reloaded the standard data: no restart is needed.
        sunucuVerileriniSilBaslat();
        co_return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), konum);
        co_return false;
    }
}

QCoro::Task<bool> YedeklemeHelper::yedekGeriYukleOnay()
{
    const DilGenel& dil = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = dil.yedegiGeriYukle();
    s.mesaj = StringExtension::cumleEkle(dil.yedekGeriYukleAciklama(), dil.devamEtmekIstediginizdenEminMisiniz());
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = dil.devamEt();
    s.ekOnaySayisi = 10;
    try {
        auto d = Dialoglar::goster(std::move(s));
        co_return co_await d;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("YedeklemeHelper->yedekGeriYukleOnay"));
        co_return false;
    }
}

QCoro::Task<bool> YedeklemeHelper::yedekGeriYukleDialog()
{
    auto onay = yedekGeriYukleOnay();
    if (!co_await onay)
        co_return false;
    auto secim = FileHelper::dosyaSecDialog(DosyaType::any);
    const QStringList yollar = co_await secim;
    if (yollar.isEmpty())
        co_return false;
    auto geriYukle = yedekGeriYukle(yollar.first());
    co_return co_await geriYukle;
}

QCoro::Task<bool> YedeklemeHelper::yedekOlusturDialog(bool isResimlerDahil)
{
    auto olustur = yedekOlustur(isResimlerDahil);
    const std::optional<QString> arsiv = co_await olustur;
    if (!arsiv)
        co_return false;
    try {
        auto paylas = FileHelper::paylas({*arsiv});
        co_return co_await paylas;
    } catch (const std::exception& e) {
        // A folder without write access and the like: the archive stays in the temporary folder.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("YedeklemeHelper->yedekOlusturDialog"));
        co_return false;
    }
}
