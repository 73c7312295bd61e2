#pragma once

#include "morvena/view/ana/data_islemleri/data_islemleri_rotalari.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "morvena/core/dil.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

// The account gateway as the tests need it: online or not, signed in or not, and the wipe's answer.
class TestHesapKapisi : public HesapKapisi {
public:
    bool cevrimici = true;
    bool oturum = false;
    std::optional<int> silmeKodu = 1;
    int silmeIstegi = 0;

    QCoro::Task<bool> internetVar(bool) override { co_return cevrimici; }
    QCoro::Task<QString> oturumAnahtari() override { co_return oturum ? QStringLiteral("anahtar") : QString(); }
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString&) override
    {
        ++silmeIstegi;
        co_return silmeKodu;
    }
    void webUzaktanCikis() override {}
    QCoro::Task<> cikisYap() override { co_return; }
};

// A synchronisation run that stays in progress until bitir().
class BekleyenCalisma : public EsitlemeCalisma {
public:
    BekleyenCalisma(SqliteBaglanti& b, QTimer& tetik) : EsitlemeCalisma(b), _tetik(tetik) {}

protected:
    QCoro::Task<bool> calis(int, bool) override
    {
        co_await qCoro(&_tetik, &QTimer::timeout);
        co_return true;
    }

private:
    QTimer& _tetik;
};

// Every row of every table, the paper images, the deletion markers and the last synchronisation
// time: what a restore must leave either wholly old or wholly new.
struct VeriDokumu {
    std::map<std::string, std::vector<SqlMap>> tablolar;
    std::map<QString, QByteArray> resimler;
    size_t silinenSayisi = 0;
    int64_t sonEsitleme = 0;

    bool operator==(const VeriDokumu& o) const
    {
        if (resimler != o.resimler || silinenSayisi != o.silinenSayisi || sonEsitleme != o.sonEsitleme ||
            tablolar.size() != o.tablolar.size())
            return false;
        for (const auto& [ad, satirlar] : tablolar) {
            auto it = o.tablolar.find(ad);
            if (it == o.tablolar.end() || it->second.size() != satirlar.size())
                return false;
            for (size_t i = 0; i < satirlar.size(); ++i)
                if (!(satirlar[i] == it->second[i]))
                    return false;
        }
        return true;
    }
};

inline void yaz(const QString& yol, const QByteArray& bayt)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << yol.toStdString();
    f.write(bayt);
}

inline QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A JPEG of 8 x 8 pixels as the JPEG writer makes it.
inline const QByteArray& kucukJpeg()
{
    static const QByteArray jpeg = [] {
        QImage resim(8, 8, QImage::Format_RGB32);
        resim.fill(Qt::gray);
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        resim.save(&tampon, "jpeg");
        return b;
    }();
    return jpeg;
}

// The small JPEG with application segments after its start of image, holding the bytes in pieces:
// still a JPEG that its reader takes, and as large as the bytes make it.
inline QByteArray jpegSegmentli(const std::vector<QByteArray>& parcalar)
{
    QByteArray b = kucukJpeg().left(2);
    for (const QByteArray& p : parcalar) {
        const int uzunluk = int(p.size()) + 2;
        b += QByteArray("\xFF\xEF", 2) + char(uzunluk >> 8) + char(uzunluk & 0xff) + p;
    }
    return b + kucukJpeg().mid(2);
}

// A paper image a restore takes, which differs by its body.
inline QByteArray jpegResim(const QByteArray& govde)
{
    std::vector<QByteArray> parcalar;
    for (qsizetype i = 0; i < govde.size(); i += 65533)
        parcalar.push_back(govde.mid(i, 65533));
    return jpegSegmentli(parcalar);
}

// A JPEG of exactly `boyut` bytes (at least the small one's), filled with bytes that no zip shrinks.
inline QByteArray jpegBaytlari(qsizetype boyut)
{
    qsizetype kalan = boyut - kucukJpeg().size();
    QByteArray dolgu((std::max<qsizetype>(kalan, 0) / 4 + 1) * 4, Qt::Uninitialized);
    QRandomGenerator(uint(boyut)).fillRange(reinterpret_cast<quint32*>(dolgu.data()), dolgu.size() / 4);
    std::vector<QByteArray> parcalar;
    qsizetype konum = 0;
    while (kalan > 0) {
        // Each segment costs 4 bytes beside its body; none may be left with less than that.
        qsizetype govde = std::min<qsizetype>(kalan - 4, 65533);
        if (kalan - 4 - govde > 0 && kalan - 4 - govde < 4)
            govde -= 4;
        parcalar.push_back(dolgu.mid(konum, govde));
        konum += govde;
        kalan -= govde + 4;
    }
    return jpegSegmentli(parcalar);
}

// The English texts, so that every message of these tests reads differently; loaded once.
inline bool ingilizceMetinler()
{
    static const bool yuklendi = [] {
        auto genel = QCoro::waitFor(DilBase::getDosyaIcerik(QStringLiteral("en"), DilType::genel));
        auto uygulama = QCoro::waitFor(DilBase::getDosyaIcerik(QStringLiteral("en"), DilType::uygulama));
        if (genel)
            DilGenel::inst().setDilFromJson(*genel);
        if (uygulama)
            Dil::inst().setDilFromJson(*uygulama);
        return genel && uygulama;
    }();
    return yuklendi;
}

class YedekOrtami : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(belgeler.isValid() && veritabanlari.isValid());
        FileHelper::setBelgelerKlasoru(belgeler.path());
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        auto k = std::make_unique<TestHesapKapisi>();
        kapi = k.get();
        HesapKapisi::setAktif(std::move(k));
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        kanal = TestKanalTasiyici::kur();
        kanal->cevapla("morvena/baglanti", "durum", [this](const nlohmann::ordered_json&) {
            return nlohmann::ordered_json{{"tur", kapi->cevrimici ? "wifi" : "yok"}, {"cevrimici", kapi->cevrimici}};
        });
        BildirimKuyrugu::inst().temizle();
        BildirimKuyrugu::inst().setSureMs(1);
        bildirimBag = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                       [this](const BildirimIstek& b) { bildirimler << b.mesaj; });
        DataIslemleriRotalari::kaydet();
        ASSERT_TRUE(ingilizceMetinler());
        ASSERT_NE(DilGenel::inst().iptalEdildi(), DilGenel::inst().silindi());
    }

    void TearDown() override
    {
        QObject::disconnect(bildirimBag);
        bildirimleriBekle();
        BildirimKuyrugu::inst().temizle();
        Navigasyon::instance().temizle();
        Veritabani::inst().kapat();
        Veritabani::setEsitlemeFabrikasi({});
        HesapKapisi::setAktif(nullptr);
        DialogSunucu::setAktif(nullptr);
        PlatformKanal::setTasiyici(nullptr);
        FileHelper::setBelgelerKlasoru(QString());
        FileHelper::setBosAlanOlcer({});
    }

    // Lets the queued notifications show, one after another.
    void bildirimleriBekle()
    {
        QElapsedTimer t;
        t.start();
        while ((BildirimKuyrugu::inst().gosterilen() || BildirimKuyrugu::inst().bekleyenSayisi() > 0) && t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }
    QStringList gosterilenler()
    {
        bildirimleriBekle();
        return bildirimler;
    }

    QString kagitKlasoru() const { return *KagitServis::getKagitKlasorYol(); }

    // Counts, booklets, questions, nets and points: columns whose values the program keeps small.
    static bool sinirli(char tablo, const std::string& sutun)
    {
        static const std::set<std::pair<char, std::string>> liste{
            {'s', "g"}, {'s', "h"}, {'s', "k"}, {'s', "l"}, {'s', "m"}, {'a', "e"}, {'a', "k"}, {'d', "g"}, {'m', "h"}};
        return liste.count({tablo, sutun}) > 0;
    }

    // Columns that name a row of another table: a key's exam, a result's paper, an exam's form.
    static char referans(char tablo, const std::string& sutun)
    {
        if (tablo == 'a' && sutun == "c")
            return 'm';
        if (tablo == 's' && sutun == "d")
            return 'd';
        if (tablo == 'm' && sutun == "e")
            return 'h';
        return 0;
    }

    // One row in every table, and two exams' paper images.
    void veriDoldur(int64_t taban)
    {
        SqliteBaglanti& db = Veritabani::inst().baglanti();
        for (char harf : VeritabaniSema::tabloSirasi) {
            const std::string tablo(1, harf);
            std::string sutunlar, yerler;
            std::vector<SqlDeger> degerler;
            // Each value of a kind its column's reader takes; the photograph column holds bytes.
            for (const SqlMap& sutun : db.sorgula("SELECT name, type FROM pragma_table_info(?)", {SqlDeger(QString::fromStdString(tablo))})) {
                const std::string s = sutun.metinOlarak("name").toStdString();
                sutunlar += (sutunlar.empty() ? "" : ", ") + s;
                yerler += yerler.empty() ? "?" : ", ?";
                if (s == "a")
                    degerler.emplace_back(SqlDeger(int64_t(taban + harf)));
                else if (const char hedef = referans(harf, s))
                    degerler.emplace_back(SqlDeger(int64_t(taban + hedef)));
                else if (harf == 'a' && (s == "f" || s == "g"))
                    degerler.emplace_back(SqlDeger(int64_t(1)));  // the exam's first question
                else if (harf == 'a' && s == "h")
                    degerler.emplace_back(SqlDeger(int64_t(2)));  // option A
                else if (sinirli(harf, s))
                    degerler.emplace_back(SqlDeger(int64_t(harf + taban / 1000) % 50));
                else if (sutun.metinOlarak("type") == QLatin1String("BLOB"))
                    degerler.emplace_back(SqlDeger(QByteArray::number(int64_t(harf) + taban)));
                else
                    degerler.emplace_back(SqlDeger(int64_t(harf) + taban));
            }
            db.calistir("INSERT INTO " + tablo + " (" + sutunlar + ") VALUES (" + yerler + ")", degerler);
        }
        yaz(kagitKlasoru() + QStringLiteral("/%1/678.jpeg").arg(taban), jpegResim(QByteArray("jpeg-") + QByteArray::number(taban)));
        yaz(kagitKlasoru() + QStringLiteral("/%1/679.jpeg").arg(taban + 1), jpegResim(QByteArray(5000, char('a' + taban % 20))));
    }

    VeriDokumu dokum()
    {
        VeriDokumu d;
        SqliteBaglanti& db = Veritabani::inst().baglanti();
        // The record of unsent rows is the synchronisation's bookkeeping, which a restore rebuilds.
        for (const auto& tablo : db.tablolar())
            if (tablo != GonderilmemisKayit::tablo)
                d.tablolar[tablo] = db.sorgula("SELECT * FROM " + tablo + " ORDER BY a");
        const QString kok = kagitKlasoru();
        QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString y = it.next();
            d.resimler[QDir(kok).relativeFilePath(y)] = oku(y);
        }
        d.silinenSayisi = EsitlemeServis::inst().tumSilinenler().size();
        d.sonEsitleme = EsitlemeServis::inst().getSonEsitlemeUtc();
        return d;
    }

    // Nothing of a restore is left in the documents folder but the paper images and the temporary folder.
    QStringList belgelerIcerigi() const
    {
        return QDir(belgeler.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // What a backup or restore left in the temporary folder: none of them keeps a copy of the data there.
    QStringList geciciDosyalar() const
    {
        return QDir(belgeler.filePath(QStringLiteral("gecici"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    void onaylarKabul(int adet = 11)
    {
        for (int i = 0; i < adet; ++i)
            sunucu->kabulEt();
    }

    TestAyarOrtami ortam;
    QTemporaryDir belgeler;
    QTemporaryDir veritabanlari;
    QTemporaryDir dosyalar;   // the user's own files, outside the application's folders
    TestHesapKapisi* kapi = nullptr;
    std::shared_ptr<SenaryoDialogSunucu> sunucu;
    std::shared_ptr<TestKanalTasiyici> kanal;
    QStringList bildirimler;
    QMetaObject::Connection bildirimBag;
};
