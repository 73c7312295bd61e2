#include "morvena/view/optik_form/disari_aktar/base_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/isolate.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace optik_form {

DisariAktarmaAyar DisariAktarmaAyar::oku(const Ayar& ayar)
{
    DisariAktarmaAyar a;
    a.boyut = ayar.boyutType();
    a.marginType = ayar.formDisBoslukType();
    a.katsayi = ayar.formBuyutmeKatsayi();
    a.koyuluk = static_cast<double>(ayar.koyulukType());
    a.ogrenciSiralama = ayar.ogrenciSiralamaType();
    a.renk = ayar.renk();
    a.isUyari = ayar.isUyariGoster();
    a.isPdf = ayar.isPdf();
    a.isResim = ayar.isResim();
    a.isZip = ayar.isZip();
    a.kopya = ayar.kopyaSayisi();
    a.isBirlestir = ayar.isBirlestir();
    a.konum = ayar.formKonum();
    a.isZebra = ayar.isZebraDeseniAktif();
    a.isNormalYerlesim = ayar.isKagitArkasiYerlesimNormal();
    a.isYuksekPerformans = ayar.isOkumaPerformansiYuksek();
    a.isGrupla = ayar.isOgrencileriFormaYazarkenGruplandir();
    return a;
}

void IlerlemeKutusu::setIlerleme(int toplam)
{
    std::lock_guard l(_kilit);
    _yapilan = 0;
    _toplam = toplam;
    _metin.clear();
}

void IlerlemeKutusu::ilerlemeGoster(const QString& metin)
{
    std::lock_guard l(_kilit);
    ++_yapilan;
    _metin = QString::number(_yapilan) + QStringLiteral(" / ") + QString::number(_toplam) + QLatin1Char('\n') + metin;
}

void IlerlemeKutusu::setMetin(const QString& metin)
{
    std::lock_guard l(_kilit);
    _metin = metin;
}

QString IlerlemeKutusu::metin() const
{
    std::lock_guard l(_kilit);
    return _metin;
}

int IlerlemeKutusu::yapilan() const
{
    std::lock_guard l(_kilit);
    return _yapilan;
}

int IlerlemeKutusu::toplam() const
{
    std::lock_guard l(_kilit);
    return _toplam;
}

// One export: the settings read at its start, its worker, the texts the worker writes and what
// the worker hands back. Jobs hold it by value of the pointer, so a screen closed meanwhile
// leaves nothing dangling.
struct BaseController::Calisma {
    DisariAktarmaAyar ayar;
    std::shared_ptr<KoordinatForm> form;
    QImage bosForm;
    int kod = 4;
    int kapasite = 1;
    OgrenciCizici cizici;
    std::shared_ptr<std::atomic<bool>> iptal;
    std::shared_ptr<IlerlemeKutusu> ilerleme;
    std::unique_ptr<Isolate> cizim = std::make_unique<Isolate>(QStringLiteral("FormCizim Isolate"));
    QString optikFormOlusturuluyor;

    ~Calisma()
    {
        if (cizim)
            cizim->kill();
    }

    // Runs `is` in this export's worker and waits for it.
    QCoro::Task<bool> calistir(std::function<void()> is)
    {
        auto t = cizim->calistir([is = std::move(is)]() -> std::optional<QByteArray> {
            is();
            return QByteArray();
        });
        const auto sonuc = co_await t;
        co_return sonuc.has_value();
    }
    // Packs the files, under names unique within them, into one zip named ad, in the worker;
    // without a zip nothing is left.
    QCoro::Task<void> ziple(QList<DosyaData>& dosyalar, QString ad);
};

namespace {

QCoro::Task<void> baseControllerBekle()
{
    auto t = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await t;
}

// Names unique within one result, per extension, letter case ignored.
void baseControllerAyriAdlar(QList<DosyaData>& dosyalar)
{
    std::map<QString, QSet<QString>> kullanilan;
    for (DosyaData& d : dosyalar)
        d.ad = FileHelper::ayriAd(kullanilan[d.uzanti.value_or(QString()).toCaseFolded()], d.ad.value_or(QString()));
}

// Page images of one group, drawn and composed as they fill: the decoded forms of one page at
// most are held. A cancel while students are drawn gives no page; one after the last student
// keeps the pages composed before it.
QList<DosyaData> baseControllerSinifResimleri(const OgrenciCizici& cizici, const KoordinatForm& form,
                                              const QImage& bos, const DisariAktarmaAyar& a, int kod, int kapasite,
                                              const SinifData& sinif, const QString& ogrenciMetni,
                                              const QString& sinifMetni, std::atomic<bool>& iptal,
                                              IlerlemeKutusu& ilerleme)
{
    QList<DosyaData> sayfalar;
    std::vector<QImage> acik;
    int n = 0;
    const auto sayfaEkle = [&](std::optional<QByteArray> sayfa) {
        if (!sayfa)
            return;
        ++n;
        sayfalar.append(DosyaData::fromByteArray(sinif.sinifAd + QLatin1Char(' ') + QString::number(n), *sayfa,
                                                 QStringLiteral("png")));
    };
    ilerleme.setIlerleme(static_cast<int>(sinif.ogrenciler.size()));
    for (const OgrenciEntity& o : sinif.ogrenciler) {
        if (iptal.load())
            return {};
        ilerleme.ilerlemeGoster(o.d + QLatin1Char('\n') + sinif.sinifAd + QLatin1Char(' ') + ogrenciMetni);
        const std::optional<QByteArray> resim = cizici(form, bos, o, a.isYuksekPerformans);
        if (!resim)
            continue;
        if (a.isBirlestir) {
            QImage img = QImage::fromData(*resim, "PNG");
            if (img.isNull())
                continue;
            acik.push_back(std::move(img));
            if (static_cast<int>(acik.size()) == kapasite) {
                sayfaEkle(ResimOlusturucu::formImageCoklu(acik, kod));
                acik.clear();
            }
        } else {
            sayfaEkle(ResimOlusturucu::formImageBirlestirilmeden(resim, a.isNormalYerlesim, kod, static_cast<int>(a.konum)));
        }
    }
    if (!acik.empty()) {
        sayfaEkle(ResimOlusturucu::formImageCoklu(acik, kod));
        ilerleme.setMetin(sinifMetni);
    }
    return sayfalar;
}

QList<DosyaData> baseControllerTekilResimler(const OgrenciCizici& cizici, const KoordinatForm& form,
                                             const QImage& bos, const DisariAktarmaAyar& a, const SinifData& sinif,
                                             const QString& ogrenciMetni, std::atomic<bool>& iptal,
                                             IlerlemeKutusu& ilerleme)
{
    QList<DosyaData> resimler;
    ilerleme.setIlerleme(static_cast<int>(sinif.ogrenciler.size()));
    for (const OgrenciEntity& o : sinif.ogrenciler) {
        if (iptal.load())
            return resimler;
        ilerleme.ilerlemeGoster(o.d + QLatin1Char('\n') + sinif.sinifAd + QLatin1Char(' ') + ogrenciMetni);
        const std::optional<QByteArray> resim = cizici(form, bos, o, a.isYuksekPerformans);
        if (!resim)
            continue;
        resimler.append(DosyaData::fromByteArray(sinif.sinifAd + QLatin1Char(' ') + QString::number(o.e) +
                                                     QLatin1Char(' ') + o.d,
                                                 *resim, QStringLiteral("png")));
    }
    return resimler;
}

}

BaseController::BaseController()
    : _iptal(std::make_shared<std::atomic<bool>>(false)), _ilerleme(std::make_shared<IlerlemeKutusu>())
{
    // The busy flag is the cancel request; the worker reads it as this atomic.
    connect(&yukleniyor, &GozlenebilirTemel::degisti, this, [this] {
        if (!yukleniyor())
            _iptal->store(true);
    });
    _ilerlemeZamanlayici = new QTimer(this);
    _ilerlemeZamanlayici->setInterval(100);
    connect(_ilerlemeZamanlayici, &QTimer::timeout, this, [this] { ilerlemeyiYaz(); });
}

BaseController::~BaseController()
{
    _iptal->store(true);
    isci.kill();
}

void BaseController::onClose()
{
    _iptal->store(true);
    isci.kill();
}

void BaseController::ilerlemeyiYaz()
{
    const QString m = _ilerleme->metin();
    if (!m.isEmpty())
        ilerleme.set(m);
}

int BaseController::_getBuyutmeKagitBoyut(int64_t kagit, int64_t boyut)
{
    if (boyut == 1) {
        switch (kagit) {
        case 1: return 2;
        case 2: return 3;
        default: return 4;
        }
    }
    if (boyut == 2) {
        switch (kagit) {
        case 1: return 5;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        default: return 5;
        }
    }
    return static_cast<int>(kagit);
}

int BaseController::sayfadakiFormSayisi(int kod)
{
    switch (kod) {
    case 1: return 8;
    case 2: return 4;
    case 3: return 2;
    case 5: return 16;
    default: return 1;
    }
}

QCoro::Task<void> BaseController::Calisma::ziple(QList<DosyaData>& dosyalar, QString ad)
{
    baseControllerAyriAdlar(dosyalar);
    auto zip = std::make_shared<std::optional<QByteArray>>();
    auto t = calistir([zip, dosyalar] { *zip = FileHelper::zipOlustur(dosyalar); });
    co_await t;
    dosyalar.clear();
    if (*zip)
        dosyalar.append(DosyaData::fromByteArray(ad, **zip, QStringLiteral("zip")));
}

QCoro::Task<void> BaseController::dikkatEdileceklerDialog()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    Dialoglar::Secenek s;
    s.baslik = g.uyari();
    s.mesaj = d.optikFormunDisCizgiKareUyari() + QStringLiteral("\n\n") + g.yazdirirkenSayfayaSigdirin() +
              QStringLiteral("\n\n") + d.optikFormunEnBoyOraniUyari();
    s.olumluYazi = g.tamam();
    try {
        auto t = Dialoglar::goster(s);
        co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("BaseController->dikkatEdileceklerDialog"));
    }
}

QCoro::Task<void> BaseController::webdeIslemUzunSurebilirUyari() { co_return; }

void BaseController::islemBaslatiliyor()
{
    const DilGenel& g = DilGenel::inst();
    ilerleme.set(g.islemBirkacDakikaSurebilir() + QLatin1Char(' ') + g.lutfenBekleyiniz());
}

namespace {

// Runs a share or a print; a failure shows as an error and is logged at yer.
QCoro::Task<bool> baseControllerDosyaIsi(std::function<QCoro::Task<bool>()> is, QString yer)
{
    QString hata;
    bool sonuc = false;
    try {
        auto t = is();
        sonuc = co_await t;
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!hata.isEmpty()) {
        ServisBildirim::hata(hata);
        LogHelper::ekleStatik(hata, yer);
    }
    co_return sonuc;
}

}

QCoro::Task<bool> BaseController::paylasVeyaIndir(QList<DosyaData> dosyalar)
{
    auto t = baseControllerDosyaIsi(
        [&dosyalar] { return paylasici ? paylasici(dosyalar) : FileHelper::paylasVeyaIndir(dosyalar); },
        QStringLiteral("BaseController->paylasVeyaIndir"));
    co_return co_await t;
}

QCoro::Task<bool> BaseController::yazdirDosya(DosyaData dosya)
{
    auto t = baseControllerDosyaIsi([&dosya] { return yazdirici ? yazdirici(dosya) : FileHelper::yazdir(dosya); },
                                    QStringLiteral("BaseController->yazdirDosya"));
    co_return co_await t;
}

QCoro::Task<QList<DosyaData>> BaseController::dosyalariKaydet(bool isSadecePdf, bool isTekilResimKaydet,
                                                              std::optional<std::vector<SinifData>> siniflar)
{
    QPointer<BaseController> bu(this);
    auto bekle = baseControllerBekle();
    co_await bekle;
    if (!bu)
        co_return QList<DosyaData>{};
    QList<DosyaData> sonuc;
    _iptal = std::make_shared<std::atomic<bool>>(false);
    _ilerleme = std::make_shared<IlerlemeKutusu>();
    yukleniyor.set(true);
    _ilerlemeZamanlayici->start();
    QString hata;
    try {
        auto c = std::make_shared<Calisma>();
        c->ayar = DisariAktarmaAyar::oku(ayar);
        c->iptal = _iptal;
        c->ilerleme = _ilerleme;
        c->cizici = ogrenciCizici ? ogrenciCizici
                                  : [](const KoordinatForm& f, const QImage& b, const OgrenciEntity& o, bool y) {
                                        return ResimOlusturucu::formImageOgrenci(f, b, o, y);
                                    };
        c->optikFormOlusturuluyor = DilGenel::inst().itemOlusturuluyor(Dil::inst().optikForm());
        if (!siniflar) {
            auto t = _bosKaydet(c, isSadecePdf);
            sonuc = co_await t;
        } else {
            std::vector<SinifData> gruplar;
            const int64_t kopya = c->ayar.kopya;
            const auto kopyala = [kopya](const std::vector<OgrenciEntity>& kaynak, std::vector<OgrenciEntity>& hedef) {
                for (const OgrenciEntity& o : kaynak)
                    for (int64_t i = 0; i < kopya; ++i)
                        hedef.push_back(o);
            };
            if (c->ayar.isGrupla) {
                for (const SinifData& s : *siniflar) {
                    SinifData g;
                    g.isSecildi = true;
                    g.sinifAd = s.sinifAd;
                    g.okulAd = s.okulAd;
                    kopyala(s.ogrenciler, g.ogrenciler);
                    gruplar.push_back(std::move(g));
                }
            } else {
                SinifData g;
                g.isSecildi = true;
                g.sinifAd = Dil::inst().siniflar();
                g.okulAd = DilGenel::inst().okul();
                for (const SinifData& s : *siniflar)
                    kopyala(s.ogrenciler, g.ogrenciler);
                gruplar.push_back(std::move(g));
            }
            auto t = _ogrenciliKaydet(c, std::move(gruplar), isSadecePdf, isTekilResimKaydet);
            sonuc = co_await t;
        }
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!bu)
        co_return QList<DosyaData>{};
    _ilerlemeZamanlayici->stop();
    if (!hata.isEmpty()) {
        ServisBildirim::hata(hata);
        LogHelper::ekleStatik(hata, QStringLiteral("BaseController->dosyalariKaydet"));
        yukleniyor.set(false);
        co_return QList<DosyaData>{};
    }
    if (yukleniyor())
        yukleniyor.set(false);
    else
        ServisBildirim::uyari(DilGenel::inst().iptalEdildi());
    baseControllerAyriAdlar(sonuc);
    co_return sonuc;
}

QCoro::Task<QList<DosyaData>> BaseController::_bosKaydet(std::shared_ptr<Calisma> c, bool isSadecePdf)
{
    QPointer<BaseController> bu(this);
    auto bekle = baseControllerBekle();
    co_await bekle;
    QList<DosyaData> sonuc;
    if (!bu)
        co_return sonuc;
    const DisariAktarmaAyar& a = c->ayar;
    const DilGenel& g = DilGenel::inst();
    _ilerleme->setIlerleme((a.isResim && !isSadecePdf ? 1 : 0) + (a.isPdf || isSadecePdf ? 1 : 0) +
                           (a.isZip && !isSadecePdf ? 1 : 0));
    if (!optikForm)
        co_return sonuc;
    const QString ad = optikForm->c;
    c->form = std::shared_ptr<KoordinatForm>(KoordinatForm::getInstance(*optikForm, a.katsayi, static_cast<int>(a.marginType)));
    c->kod = _getBuyutmeKagitBoyut(optikForm->d, a.boyut);
    auto resimler = std::make_shared<std::pair<std::optional<QByteArray>, std::optional<QByteArray>>>();
    auto cizim = c->calistir([c, resimler] {
        const DisariAktarmaAyar& a = c->ayar;
        resimler->first = ResimOlusturucu::formImageTekil(*c->form, a.koyuluk, a.isZebra, a.renk, a.isUyari,
                                                          a.isYuksekPerformans);
        if (c->kod == 4)
            resimler->second = resimler->first;
        else if (a.isBirlestir)
            resimler->second = ResimOlusturucu::formImageBirlestir(resimler->first, c->kod);
        else
            resimler->second = ResimOlusturucu::formImageBirlestirilmeden(resimler->first, a.isNormalYerlesim, c->kod,
                                                                          static_cast<int>(a.konum));
    });
    co_await cizim;
    if (!bu || !resimler->first || !resimler->second)
        co_return sonuc;
    if (a.isResim && !isSadecePdf) {
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(g.resim()));
        sonuc.append(DosyaData::fromByteArray(ad, *resimler->first, QStringLiteral("png")));
        sonuc.append(DosyaData::fromByteArray(ad + QLatin1Char(' ') + g.birlestirilmis(), *resimler->second,
                                              QStringLiteral("png")));
    }
    if (a.isPdf || isSadecePdf) {
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(QStringLiteral("Pdf")));
        auto t = isci.getFile({*resimler->second});
        const std::optional<QByteArray> pdf = co_await t;
        if (!bu)
            co_return QList<DosyaData>{};
        if (pdf)
            sonuc.append(DosyaData::fromByteArray(ad, *pdf, QStringLiteral("pdf")));
    }
    if (sonuc.isEmpty())
        co_return sonuc;
    if (a.isZip && !isSadecePdf) {
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(QStringLiteral("Zip")));
        auto z = c->ziple(sonuc, ad);
        co_await z;
    }
    co_return sonuc;
}

QCoro::Task<QList<DosyaData>> BaseController::_ogrenciliKaydet(std::shared_ptr<Calisma> c,
                                                               std::vector<SinifData> siniflar, bool isSadecePdf,
                                                               bool isTekilResimKaydet)
{
    QPointer<BaseController> bu(this);
    auto bekle = baseControllerBekle();
    co_await bekle;
    QList<DosyaData> sonuc;
    if (!bu)
        co_return sonuc;
    const DisariAktarmaAyar& a = c->ayar;
    const DilGenel& g = DilGenel::inst();
    for (SinifData& s : siniflar) {
        if (a.ogrenciSiralama == 0)
            std::stable_sort(s.ogrenciler.begin(), s.ogrenciler.end(),
                             [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.d < y.d; });
        else if (a.ogrenciSiralama == 1)
            std::stable_sort(s.ogrenciler.begin(), s.ogrenciler.end(),
                             [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.e < y.e; });
    }
    c->form = std::shared_ptr<KoordinatForm>(
        KoordinatForm::getInstance(optikForm ? &*optikForm : nullptr, a.katsayi, static_cast<int>(a.marginType)));
    c->kod = _getBuyutmeKagitBoyut(optikForm ? optikForm->d : 4, a.boyut);
    c->kapasite = sayfadakiFormSayisi(c->kod);
    auto bosCizim = c->calistir([c] {
        const DisariAktarmaAyar& a = c->ayar;
        const auto bos = ResimOlusturucu::formImageTekil(*c->form, a.koyuluk, a.isZebra, a.renk, a.isUyari,
                                                         a.isYuksekPerformans);
        if (bos)
            c->bosForm = QImage::fromData(*bos, "PNG");
    });
    co_await bosCizim;
    if (!bu || c->bosForm.isNull())
        co_return sonuc;
    const QString ad = optikForm && !optikForm->c.isEmpty() ? optikForm->c : Dil::inst().optikForm();

    // Page images of one group, drawn in the worker.
    const auto sayfalar = [c, this](const SinifData& s) -> QCoro::Task<QList<DosyaData>> {
        if (grupBasliyor)
            grupBasliyor(*this, s);
        auto liste = std::make_shared<QList<DosyaData>>();
        const QString sinifMetni = DilGenel::inst().itemOlusturuluyor(s.sinifAd);
        auto t = c->calistir([c, s, liste, sinifMetni] {
            *liste = baseControllerSinifResimleri(c->cizici, *c->form, c->bosForm, c->ayar, c->kod, c->kapasite, s,
                                                  c->optikFormOlusturuluyor, sinifMetni, *c->iptal, *c->ilerleme);
        });
        co_await t;
        co_return *liste;
    };

    if (isSadecePdf) {
        QList<QByteArray> hepsi;
        for (const SinifData& s : siniflar) {
            if (!s.isSecildi)
                continue;
            if (iptalEdildi())
                co_return QList<DosyaData>{};
            auto t = sayfalar(s);
            const QList<DosyaData> l = co_await t;
            if (!bu)
                co_return QList<DosyaData>{};
            for (const DosyaData& d : l)
                hepsi.append(*d.bytes);
        }
        _ilerleme->setMetin(g.itemOlusturuluyor(QStringLiteral("Pdf")));
        auto t = isci.getFile(hepsi);
        const std::optional<QByteArray> pdf = co_await t;
        if (!bu)
            co_return QList<DosyaData>{};
        if (pdf)
            sonuc.append(DosyaData::fromByteArray(ad, *pdf, QStringLiteral("pdf")));
        co_return sonuc;
    }

    if (a.isResim || a.isPdf) {
        for (const SinifData& s : siniflar) {
            if (!s.isSecildi)
                continue;
            if (iptalEdildi())
                co_return sonuc;
            auto t = sayfalar(s);
            const QList<DosyaData> l = co_await t;
            if (!bu)
                co_return QList<DosyaData>{};
            if (a.isResim) {
                _ilerleme->setMetin(s.sinifAd + QLatin1Char('\n') + g.itemOlusturuluyor(g.resim()));
                sonuc.append(l);
            }
            if (a.isPdf) {
                _ilerleme->setMetin(s.sinifAd + QLatin1Char('\n') + g.itemOlusturuluyor(QStringLiteral("Pdf")));
                QList<QByteArray> baytlar;
                for (const DosyaData& d : l)
                    baytlar.append(*d.bytes);
                auto p = isci.getFile(baytlar);
                const std::optional<QByteArray> pdf = co_await p;
                if (!bu)
                    co_return QList<DosyaData>{};
                if (pdf)
                    sonuc.append(DosyaData::fromByteArray(s.sinifAd + QLatin1Char(' ') + g.birlestirilmis(), *pdf,
                                                          QStringLiteral("pdf")));
            }
        }
    }
    if (isTekilResimKaydet) {
        for (const SinifData& s : siniflar) {
            if (!s.isSecildi)
                continue;
            if (iptalEdildi())
                co_return sonuc;
            if (grupBasliyor)
                grupBasliyor(*this, s);
            auto liste = std::make_shared<QList<DosyaData>>();
            auto t = c->calistir([c, s, liste] {
                *liste = baseControllerTekilResimler(c->cizici, *c->form, c->bosForm, c->ayar, s,
                                                     c->optikFormOlusturuluyor, *c->iptal, *c->ilerleme);
            });
            co_await t;
            if (!bu)
                co_return QList<DosyaData>{};
            sonuc.append(*liste);
        }
    }
    if (sonuc.isEmpty())
        co_return sonuc;
    if (a.isZip) {
        _ilerleme->setIlerleme(1);
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(QStringLiteral("Zip")));
        auto z = c->ziple(sonuc, ad);
        co_await z;
    }
    co_return sonuc;
}

}
