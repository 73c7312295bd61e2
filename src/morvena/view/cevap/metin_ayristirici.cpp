/*
 * Turns the image of an answer key into pairs of question number and choice. The text is
 * recognised first, then walked character by character, and the user is asked or warned when
 * numbers repeat or none is found. The parse is a pure function of its arguments; the dialogs sit
 * in the coroutine around it. A failed recognition ends in the log and an empty list.
 */
#include "morvena/view/cevap/metin_ayristirici.h"

#include "apple_vision_bridge/apple_vision_bridge.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "morvena/core/dil.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Gives nullopt for no digits and for a value that overflows int64_t, so a letter without a usable
// number before it closes no answer.
std::optional<int64_t> metinAyristiriciSayi(const std::string& rakamlar)
{
    if (rakamlar.empty())
        return std::nullopt;
    int64_t n = 0;
    const auto [son, hata] = std::from_chars(rakamlar.data(), rakamlar.data() + rakamlar.size(), n);
    if (hata != std::errc() || son != rakamlar.data() + rakamlar.size())
        return std::nullopt;
    return n;
}

}  // namespace

MetinAyristirici::Ayristirma MetinAyristirici::ayristir(const QString& metin, int64_t adet, int64_t ilkSoruNo)
{
    Ayristirma a;
    const QString buyuk = metin.toUpper();
    // Inclusive end: ilkSoruNo 21 with adet 20 accepts 21 through 40.
    const int64_t son = ilkSoruNo + adet - 1;
    std::string rakamlar;
    for (const QChar ch : buyuk) {
        const char16_t u = ch.unicode();
        if (u >= u'0' && u <= u'9') {
            rakamlar.push_back(char(u));
            continue;
        }
        // Skipped characters leave the gathered digits alone, so "1) A" still answers question 1
        // and "1 0 B" answers question 10.
        if (u < u'A' || u > u'E')
            continue;
        const std::optional<int64_t> no = metinAyristiriciSayi(rakamlar);
        // Cleared before the range test, or a rejected number would run into the next one: with 1
        // to 20 allowed, "99A3B" drops 99 and then reads 3, not 993.
        rakamlar.clear();
        if (!no || *no < ilkSoruNo || *no > son)
            continue;
        // The first answer wins: "1A 1B 1C" keeps question 1 with index 0 and lists 1 once as
        // repeated.
        const bool var = std::any_of(a.cevaplar.begin(), a.cevaplar.end(),
                                     [&](const MetinCevapData& c) { return c.soruNo == *no; });
        if (var) {
            if (std::find(a.tekrarlananlar.begin(), a.tekrarlananlar.end(), *no) == a.tekrarlananlar.end())
                a.tekrarlananlar.push_back(*no);
            continue;
        }
        a.cevaplar.push_back({*no, int(u - u'A')});
    }
    return a;
}

QCoro::Task<std::vector<MetinCevapData>> MetinAyristirici::metinCevaplari(QString metin, int64_t adet,
                                                                         int64_t ilkSoruNo)
{
    Ayristirma a = ayristir(metin, adet, ilkSoruNo);
    const DilGenel& g = DilGenel::inst();
    // A repeated number implies at least one kept answer, so the question and the warning exclude
    // each other; cancelling returns an empty list without the warning.
    if (!a.tekrarlananlar.empty()) {
        QStringList numaralar;
        for (int64_t n : a.tekrarlananlar)
            numaralar << QString::number(n);
        DialogIstek istek;
        istek.tur = DialogIstek::Tur::onay;
        istek.baslik = g.uyari();
        istek.mesaj = Dil::inst().soru() + QStringLiteral(": ") + numaralar.join(QStringLiteral(", ")) +
                      QStringLiteral("\n\n") +
                      StringExtension::cumleEkle(Dil::inst().cevapMetindenOkuBirdenFazlaAyniNumara(), g.devamEtmekIstediginizdenEminMisiniz());
        istek.iptalMetni = g.iptal();
        istek.onayMetni = g.devamEt();
        istek.sadeceVerilenDugmeler = true;
        auto t = DialogSunucu::aktif().goster(std::move(istek));
        const DialogCevap c = co_await t;
        // Only the cancel button drops the answers; closing the dialog keeps them.
        if (c.olumsuz)
            a.cevaplar.clear();
    } else if (a.cevaplar.empty()) {
        ServisBildirim::uyari(g.itemBulunmuyor(Dil::inst().cevap()));
    }
    co_return a.cevaplar;
}

QString MetinAyristirici::gozlemMetni(const RecognizeResult& sonuc)
{
    QStringList l;
    for (const Observation& o : sonuc.observations) {
        if (o.textOptions.isEmpty())
            throw std::runtime_error("an observation without text");
        l << o.textOptions.front();
    }
    return l.join(QLatin1Char(' '));
}

// An unreadable file throws, while an unsupported platform gives an empty text, which the caller's
// parse then reports as no answer found.
QCoro::Task<QString> MetinAyristirici::_getText(QString resimYolu)
{
    // No on-device recogniser is built for the other platforms.
    if (!Applikasyon::isIos() || Applikasyon::isAndroid())
        co_return QString();
    QFile f(resimYolu);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(f.errorString().toStdString());
    auto t = AppleVisionBridge::recognizeText(f.readAll());
    const RecognizeResult r = co_await t;
    co_return gozlemMetni(r);
}

QCoro::Task<std::vector<MetinCevapData>> MetinAyristirici::_getMetinCevapData(QString resimYolu, int64_t adet,
                                                                             int64_t ilkSoruNo)
{
    // Declared outside the try because the parse and its dialogs run after it: the catch covers
    // the recognition alone.
    QString metin;
    try {
        auto t = _getText(resimYolu);
        metin = co_await t;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("MetinCevapData->getMetinCevapData"));
        co_return std::vector<MetinCevapData>{};
    }
    auto t = metinCevaplari(std::move(metin), adet, ilkSoruNo);
    co_return co_await t;
}
