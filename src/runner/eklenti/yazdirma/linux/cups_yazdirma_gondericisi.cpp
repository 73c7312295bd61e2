#include "runner/eklenti/yazdirma/linux/cups_yazdirma_gondericisi.h"

#include <QElapsedTimer>

#include <cups/cups.h>

#include <memory>

namespace {

// A reply may take this long after the last byte moved; connecting takes at most `baglanmaMs`.
constexpr double cevapSn = 60;
constexpr int baglanmaMs = 10000;
// Asking which queues there are, before the dialog, waits less.
constexpr int sorguMs = 3000;
constexpr qsizetype parcaBayt = 64 * 1024;

using Durum = YazdirmaSonuc::Durum;

// The library's last words, when they are an error: a status of success (what libcups keeps after
// a time-out, "Success") is no word of the printer's.
QString cupsMesaji()
{
    return cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST ? QString::fromUtf8(cupsLastErrorString()) : QString();
}

YazdirmaSonuc cupsSonucu(Durum varsayilan)
{
    const ipp_status_t s = cupsLastError();
    const QString mesaj = cupsMesaji();
    if (s == IPP_STATUS_ERROR_NOT_FOUND || s == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return {Durum::yaziciYok, mesaj, 0};
    // The printer's or the server's own no: not accepting, stopped, forbidden, a value it cannot
    // take. A connection that broke or timed out is no refusal.
    if (s >= IPP_STATUS_ERROR_BAD_REQUEST && s != IPP_STATUS_ERROR_INTERNAL && s != IPP_STATUS_ERROR_TIMEOUT)
        return {Durum::reddedildi, mesaj, 0};
    return {varsayilan, mesaj, 0};
}

const char* yuzAdi(YazdirmaData::Yuz y)
{
    switch (y) {
    case YazdirmaData::Yuz::uzunKenar: return "two-sided-long-edge";
    case YazdirmaData::Yuz::kisaKenar: return "two-sided-short-edge";
    case YazdirmaData::Yuz::tek: break;
    }
    return "one-sided";
}

struct Secenekler {
    int sayi = 0;
    cups_option_t* liste = nullptr;
    ~Secenekler() { cupsFreeOptions(sayi, liste); }
    void ekle(const char* ad, const QByteArray& deger) { sayi = cupsAddOption(ad, deger.constData(), sayi, &liste); }
    void sil(const char* ad) { sayi = cupsRemoveOption(ad, sayi, &liste); }
};

using Baglanti = std::unique_ptr<http_t, void (*)(http_t*)>;

Baglanti baglan(int ms)
{
    // The server the system names now (libcups keeps the first answer of each thread).
    cupsSetServer(nullptr);
    return Baglanti(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr),
                    &httpClose);
}

}

YaziciDurumu CupsYazdirmaGondericisi::yaziciDurumu()
{
    using Neden = YazdirmaSonuc::Neden;
    Baglanti http = baglan(sorguMs);
    if (!http)
        return {Neden::sunucuYok, cupsMesaji()};
    httpSetTimeout(http.get(), sorguMs / 1000.0, nullptr, nullptr);
    cups_dest_t* hedefler = nullptr;
    QElapsedTimer sure;
    sure.start();
    const int adet = cupsGetDests2(http.get(), &hedefler);
    cupsFreeDests(adet, hedefler);
    if (adet > 0)
        return {};
    const ipp_status_t s = cupsLastError();
    // A scheduler that took the connection and kept silent for the whole wait is running: it did
    // not answer, whatever status the library was left with.
    if (s == IPP_STATUS_ERROR_TIMEOUT || sure.elapsed() >= sorguMs)
        return {Neden::cevapYok, {}};
    if (s == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || s == IPP_STATUS_ERROR_INTERNAL)
        return {Neden::sunucuYok, cupsMesaji()};
    return {Neden::kuyrukYok, {}};
}

YazdirmaSonuc CupsYazdirmaGondericisi::gonder(const QByteArray& pdf, const YazdirmaData& secim)
{
    if (secim.yazici.isEmpty())
        return {Durum::yaziciYok, QStringLiteral("Yazıcı seçilmedi"), 0};
    Baglanti http = baglan(baglanmaMs);
    if (!http)
        return {Durum::yaziciYok, cupsMesaji(), 0};
    httpSetTimeout(http.get(), cevapSn, nullptr, nullptr);

    const QByteArray adBayt = secim.yazici.toUtf8();
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> hedef(cupsGetNamedDest(http.get(), adBayt.constData(), nullptr),
                                                               [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!hedef)
        return cupsSonucu(Durum::yaziciYok);
    const char* kuyruk = hedef->name;

    Secenekler s;
    for (const auto& [ad, deger] : secim.sistemSecenekleri)
        s.ekle(ad.constData(), deger);
    // The choices below are the dialog's own; cupsAddOption replaces a value given above.
    s.ekle("copies", QByteArray::number(std::max(1, secim.kopya)));
    s.ekle("multiple-document-handling",
           secim.harmanla ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
    s.sil("Collate");
    s.sil("sheet-collate");
    // The document's paper, not the queue's default: nothing is scaled or cut to another size.
    if (!secim.medya.isEmpty()) {
        s.sil("PageSize");
        s.sil("PageRegion");
        s.sil("media-size");
        s.ekle("media", secim.medya);
    }
    if (!secim.sayfaAraliklari.isEmpty())
        s.ekle("page-ranges", secim.sayfaAraliklariMetni().toLatin1());
    s.ekle("sides", yuzAdi(secim.yuz));
    s.ekle("print-color-mode", secim.renkli ? "color" : "monochrome");
    if (secim.sayfayaSigdir) {
        s.ekle("print-scaling", "fit");
        s.ekle("fit-to-page", "true");
    } else {
        s.sil("fit-to-page");
        s.ekle("print-scaling", "none");
    }

    const QByteArray baslik = secim.belgeAdi.toUtf8();
    const int is = cupsCreateJob(http.get(), kuyruk, baslik.constData(), s.sayi, s.liste);
    if (is <= 0)
        return cupsSonucu(Durum::hata);

    auto bitmedi = [&](Durum varsayilan) {
        YazdirmaSonuc sonuc = cupsSonucu(varsayilan);
        // A job without its whole document must not print half of it.
        cupsCancelJob2(http.get(), kuyruk, is, 0);
        return sonuc;
    };
    if (cupsStartDocument(http.get(), kuyruk, is, baslik.constData(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return bitmedi(Durum::hata);
    for (qsizetype i = 0; i < pdf.size(); i += parcaBayt) {
        const qsizetype n = std::min(parcaBayt, pdf.size() - i);
        if (cupsWriteRequestData(http.get(), pdf.constData() + i, size_t(n)) != HTTP_STATUS_CONTINUE)
            return bitmedi(Durum::hata);
    }
    if (cupsFinishDocument(http.get(), kuyruk) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return bitmedi(Durum::hata);
    return {Durum::yazdirildi, {}, is};
}
