/*
 * Loads the classes of one exam, masks student names and numbers, shows one student's card on
 * screen and prints the cards to PDF. The `_icerik` coroutine fills `siniflar`, then builds a
 * controller and a widget over it. A choice in a combo box goes to the controller, which sets its
 * observables, and the widget redraws from those. `getStandartDosya` prints from `siniflar` as it
 * stands and loads nothing itself, so the content must have been built first.
 */
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_tablo.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_pdf.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace sinav::ogrenci_sonuclari {

// `servis` is copied into `dataServis` and only then moved into `kagitServis`. Members are
// initialised in their declaration order, so swapping the two in the class would hand `dataServis`
// a pointer that has already been moved from.
OgrenciSonuclariRapor::OgrenciSonuclariRapor(std::shared_ptr<KagitServis> servis)
    : dataServis(servis), kagitServis(std::move(servis))
{
}

QString OgrenciSonuclariRapor::raporAd() const { return Dil::inst().ogrenciSonuclari(); }

QString OgrenciSonuclariRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe OgrenciSonuclariRapor::getDataAyarlari(bool isDegisinceYenile)
{
    // The task is dropped without being awaited: a QCoro task starts when called and runs on after
    // its handle is gone. With `isDegisinceYenile` false the setters only store their value.
    auto yenile = [this, isDegisinceYenile] {
        if (isDegisinceYenile) {
            auto g = setIcerik();
            Q_UNUSED(g);
        }
    };
    // Wraps a setter so that the value is stored first and the content rebuilt second; in the
    // other order the rebuild could read the old setting. `metin` does the same for text settings.
    auto tam = [yenile](std::function<void(int)> yaz) {
        return [yaz, yenile](int v) {
            yaz(v);
            yenile();
        };
    };
    auto metin = [yenile](std::function<void(QString)> yaz) {
        return [yaz, yenile](QString v) {
            yaz(v);
            yenile();
        };
    };
    return {
        new SiralamaWidget(siralamaTuru(), metin([this](QString v) { setSiralamaTuru(v); }),
                           {{SiralamaTuru::ad, true},
                            {SiralamaTuru::numara, true},
                            {SiralamaTuru::puan, true},
                            {SiralamaTuru::ortalama, false},
                            {SiralamaTuru::tarih, false},
                            {SiralamaTuru::net, false}},
                           dataServis.getPuanSiralamalari()),
        new OndalikliSayiBasamakAdedWidget(ondalikliSayiBasamakAded(),
                                           tam([this](int v) { setOndalikliSayiBasamakAded(v); })),
        new HarfSayisiWidget(dersAdiGorunecekHarfSayisi(), Dil::inst().ders(),
                             tam([this](int v) { setDersAdiGorunecekHarfSayisi(v); })),
        new GizlemeTypeWidget(gizlemeType(), tam([this](int v) { setGizlemeType(v); })),
        new GizlenecekAlanlarWidget(gizlenecekListe(), GizlenecekAlanlarType::liste(),
                                    metin([this](QString v) { setGizlenecekListe(v); })),
    };
}

AyarWidgetListe OgrenciSonuclariRapor::getOzelAyarlar()
{
    const Dil& dil = Dil::inst();
    // Makes a setter bound to one setting id. Ids 2 to 5 must match those read by `isGrafikGoster`
    // and its neighbours. These setters do not rebuild the content, since only the printed cards
    // depend on the four settings.
    auto yaz = [this](int64_t id) { return [this, id](int v) { setAyarInt(id, v); }; };
    return {
        new GorunurlukTypeWidget(DilGenel::inst().grafik(), int(getAyarInt(2, 0)), yaz(2)),
        new GorunurlukTypeWidget(dil.cevaplar(), int(getAyarInt(3, 0)), yaz(3)),
        new GorunurlukTypeWidget(dil.kazanim(), int(getAyarInt(4, 0)), yaz(4)),
        new GorunurlukTypeWidget(dil.kazanimAnaliz(), int(getAyarInt(5, 0)), yaz(5)),
    };
}

QCoro::Task<void> OgrenciSonuclariRapor::setIcerik()
{
    // Passes a callable and not a started task, so the helper decides when `_icerik` begins.
    return _siraylaOlustur([this] { return _icerik(); });
}

// Works in place and is meant to run once per load: a second pass would mask text that is already
// masked. Both fields share one level, while the last argument tells whether that field is in the
// list of hidden fields.
void OgrenciSonuclariRapor::gizle(std::vector<SinifData>& liste) const
{
    const QString alanlar = gizlenecekListe();
    const bool ad = StringExtension::isListedeVar(alanlar, QString::number(GizlenecekAlanlarType::adSoyad));
    const bool numara = StringExtension::isListedeVar(alanlar, QString::number(GizlenecekAlanlarType::ogrenciNumara));
    const int seviye = gizlemeType();
    for (SinifData& s : liste)
        for (OgrenciData& o : s.ogrenciler) {
            // A missing name or number stays missing and does not become an empty text;
            // `_karneYenile` draws no card for a student whose name is missing.
            if (o.adSoyad)
                o.adSoyad = StringExtension::toGizle(*o.adSoyad, seviye, ad);
            if (o.numara)
                o.numara = StringExtension::toGizle(*o.numara, seviye, numara);
        }
}

QCoro::Task<void> OgrenciSonuclariRapor::_icerik()
{
    // Emptied before the wait, so until the data arrives the list holds no students, and an export
    // in that time would produce no files.
    siniflar.clear();
    auto g = dataServis.getData(true, siralamaTuru());
    const std::vector<SinifData>* sonuc = co_await g;
    // The classes are copied, so the masking below changes this report's list and not the one the
    // service returned. A null result leaves the list empty, and the view is still built.
    if (sonuc)
        siniflar.insert(siniflar.end(), sonuc->begin(), sonuc->end());
    gizle(siniflar);
    // The previous widget holds a reference to the previous controller, so it leaves the list
    // before that controller is destroyed by the assignment to `_controller`.
    ozelWidgetlar.ata({});
    auto c = std::make_unique<OgrenciSonuclariController>(*this, siniflar);
    // The reference stays valid after the move below: moving the `unique_ptr` changes the owner,
    // not the address of the controller.
    auto* w = new OgrenciSonuclariWidget(*c);
    _controller = std::move(c);
    ozelWidgetlar.ata({QPointer<QWidget>(w)});
}

OgrenciSonuclariPdf OgrenciSonuclariRapor::olusturucu(const std::vector<SinifData>& liste,
                                                      std::optional<QByteArray> font) const
{
    // The builder keeps the form by reference, so the fallback for a missing service has to
    // outlive this call. A local or temporary form would leave that reference dangling.
    static const OptikFormEntity bosForm;
    const OptikFormEntity& form = kagitServis && kagitServis->cevapServis ? kagitServis->cevapServis->optikForm : bosForm;
    return OgrenciSonuclariPdf(dersAdiGorunecekHarfSayisi(), dokumanTema(), dokumanYonType(), std::move(font),
                               fontSizeType(), raporAd(), getRaporlananAd(), isCevaplarGoster(), isGrafikGoster(),
                               isKazanimAnalizGoster(), isKazanimGoster(), marginType(), ondalikliSayiBasamakAded(),
                               form, liste);
}

// The builder exists only within this expression, so `liste` has to live just until the call
// returns.
PdfDokuman OgrenciSonuclariRapor::dokuman(const std::vector<SinifData>& liste, std::optional<QByteArray> font) const
{
    return olusturucu(liste, std::move(font)).getDokuman();
}

QCoro::Task<QList<DosyaData>> OgrenciSonuclariRapor::getStandartDosya(RaporDosyaType tur)
{
    QList<DosyaData> dosyalar;
    if (tur != RaporDosyaType::pdf)
        co_return dosyalar;
    // A worker of its own for this run, stopped before the files go back.
    IsolatePdf isci;
    isci.start();
    auto f = FontServis::getByteData();
    // Loaded once and then used for every file of this run.
    const std::optional<QByteArray> font = co_await f;
    QString taban = raporAd();
    if (isDosyaAdiniDetaylandir())
        taban = getRaporlananAd() + QLatin1Char(' ') + taban;
    // This coroutine takes its parameters by reference and captures the locals, so a caller must
    // keep the arguments alive until its task has been awaited. The files are made one after
    // another, in the order of the calls. When rendering yields no bytes, that file is left out
    // and the run goes on.
    auto dosya = [&](const QString& ad, const std::vector<SinifData>& liste) -> QCoro::Task<void> {
        // Laid out here while the worker renders the pages already finished.
        OgrenciSonuclariPdf pdf = olusturucu(liste, font);
        auto g = isci.getFile(pdf);
        const std::optional<QByteArray> bayt = co_await g;
        if (bayt)
            dosyalar << DosyaData::fromByteArray(ad, *bayt, QStringLiteral("pdf"));
    };
    if (isGruplarIcinFarkliDosya()) {
        // Each name one safe component, unique in the run: namesakes and masked names keep their files.
        QSet<QString> kullanilan;
        for (const SinifData& s : siniflar)
            for (const OgrenciData& o : s.ogrenciler) {
                // A class reduced to one student, so the same builder prints a single card. It is
                // a named local because the builder refers to it while the coroutine is suspended.
                const std::vector<SinifData> tek{SinifData{s.ad, {o}}};
                // Class "8A", number "12", name "X" and base "Y" give "8A 12 X Y" before `ayriAd`
                // adapts it. A missing value counts as empty text, but its separating space stays.
                // `kullanilan` lives outside the loops so that names are compared across all
                // classes.
                const QString ad = FileHelper::ayriAd(kullanilan, QStringList{o.sinif.value_or(QString()),
                                                                              o.numara.value_or(QString()),
                                                                              o.adSoyad.value_or(QString()), taban}
                                                                      .join(QLatin1Char(' ')));
                auto t = dosya(ad, tek);
                co_await t;
            }
    } else {
        // The class list may be filled while no class has a student; then no file is made at all,
        // not a PDF without cards.
        bool ogrenciVar = false;
        for (const SinifData& s : siniflar)
            ogrenciVar = ogrenciVar || !s.ogrenciler.empty();
        if (ogrenciVar) {
            auto t = dosya(taban, siniflar);
            co_await t;
        }
    }
    // Reached only after each file has been awaited, so no rendering is still pending when the
    // worker stops.
    isci.kill();
    co_return dosyalar;
}

// ---------------------------------------------------------------- controller

OgrenciSonuclariController::OgrenciSonuclariController(OgrenciSonuclariRapor& r, const std::vector<SinifData>& l)
    : rapor(r), data(l)
{
    // The starting selection carries empty texts, not missing ones. As `_karneYenile` skips only a
    // missing name, a list without students still gets a card, with an empty name.
    SinifData bosSinif;
    bosSinif.ad = QString();
    secilenSinif.set(bosSinif);
    OgrenciData bos;
    bos.sinif = QString();
    bos.numara = QString();
    bos.adSoyad = QString();
    secilenOgrenci.set(bos);
    sinifListe.ata(l);
    if (!l.empty()) {
        // The coroutine has no `co_await`, so it runs to its end inside this call, and the first
        // class and student are selected when the constructor returns.
        auto t = onSinifDegisti(l.front());
        Q_UNUSED(t);
    }
}

// Takes its argument by value, so the class stays intact even when it came from an element of an
// observed list.
QCoro::Task<void> OgrenciSonuclariController::onSinifDegisti(std::optional<SinifData> sinif)
{
    if (!sinif)
        co_return;
    secilenSinif.set(*sinif);
    // The list is set before the selected student because the widget looks that student up in
    // `ogrenciListe` to find the row to show.
    ogrenciListe.ata(sinif->ogrenciler);
    if (!sinif->ogrenciler.empty())
        secilenOgrenci.set(sinif->ogrenciler.front());
}

// Accepts a student only if number, class and name all match someone in `data`, searched through
// every class and not just the selected one. A missing or unknown student leaves the selection as
// it was.
QCoro::Task<void> OgrenciSonuclariController::onOgrenciDegisti(std::optional<OgrenciData> ogrenci)
{
    if (!ogrenci)
        co_return;
    for (const SinifData& s : data)
        for (const OgrenciData& o : s.ogrenciler)
            if (o.numara == ogrenci->numara && o.sinif == ogrenci->sinif && o.adSoyad == ogrenci->adSoyad) {
                secilenOgrenci.set(*ogrenci);
                co_return;
            }
}

// ---------------------------------------------------------------- view

OgrenciSonuclariWidget::OgrenciSonuclariWidget(OgrenciSonuclariController& c, QWidget* ebeveyn)
    : QWidget(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("ogrenciSonuclari"));
    const Dil& dil = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    auto* duzen = new QVBoxLayout(this);
    auto* satir = new QHBoxLayout;
    _sinif = new QComboBox(this);
    _sinif->setObjectName(QStringLiteral("sinifSecim"));
    _sinif->setAccessibleName(dil.sinif());
    _sinif->setToolTip(dil.sinif());
    _ogrenci = new QComboBox(this);
    _ogrenci->setObjectName(QStringLiteral("ogrenciSecim"));
    _ogrenci->setAccessibleName(g.ogrenci());
    _ogrenci->setToolTip(g.ogrenci());
    // Strong focus is taken by Tab or click but not by the mouse wheel, so scrolling over a picker
    // does not move the focus to it.
    for (QComboBox* k : {_sinif, _ogrenci})
        k->setFocusPolicy(Qt::StrongFocus);
    auto* sinifEtiket = new QLabel(dil.sinif(), this);
    sinifEtiket->setBuddy(_sinif);
    auto* ogrenciEtiket = new QLabel(g.ogrenci(), this);
    ogrenciEtiket->setBuddy(_ogrenci);
    satir->addWidget(sinifEtiket);
    satir->addWidget(_sinif, 1);
    satir->addWidget(ogrenciEtiket);
    satir->addWidget(_ogrenci, 1);
    duzen->addLayout(satir);
    auto* kart = new QFrame(this);
    kart->setObjectName(QStringLiteral("karne"));
    kart->setFrameShape(QFrame::StyledPanel);
    _karneDuzen = new QVBoxLayout(kart);
    duzen->addWidget(kart);
    duzen->addStretch(1);

    _c.sinifListe.bagla(this, [this](const std::vector<SinifData>& l) {
        // Clearing and refilling change the current index, so the combo box's signals are held
        // back until the handler ends.
        QSignalBlocker b(_sinif);
        _sinif->clear();
        // One row per class in list order, even for a class without a name: the `activated`
        // handler uses the row number as an index into `sinifListe`.
        for (const SinifData& s : l)
            _sinif->addItem(s.ad && !s.ad->isEmpty() ? *s.ad : Dil::inst().sinif());
    });
    _c.ogrenciListe.bagla(this, [this](const std::vector<OgrenciData>& l) {
        QSignalBlocker b(_ogrenci);
        _ogrenci->clear();
        for (const OgrenciData& o : l)
            _ogrenci->addItem(o.adSoyad ? *o.adSoyad : DilGenel::inst().ogrenci());
    });
    _c.secilenSinif.bagla(this, [this](const SinifData& s) {
        QSignalBlocker b(_sinif);
        for (size_t i = 0; i < _c.sinifListe.size(); ++i)
            if (_c.sinifListe[i].ad == s.ad) {
                _sinif->setCurrentIndex(int(i));
                break;
            }
    });
    // The inner block ends the signal blocking before the card is redrawn. The redraw happens
    // whether or not a matching row was found.
    _c.secilenOgrenci.bagla(this, [this](const OgrenciData& o) {
        {
            QSignalBlocker b(_ogrenci);
            for (size_t i = 0; i < _c.ogrenciListe.size(); ++i) {
                const OgrenciData& x = _c.ogrenciListe[i];
                if (x.numara == o.numara && x.sinif == o.sinif && x.adSoyad == o.adSoyad) {
                    _ogrenci->setCurrentIndex(int(i));
                    break;
                }
            }
        }
        _karneYenile();
    });
    // `activated` is emitted for a user's choice only, not for `setCurrentIndex`, so the handlers
    // above do not call back into the controller.
    connect(_sinif, &QComboBox::activated, this, [this](int i) {
        setFocus();
        if (i >= 0 && size_t(i) < _c.sinifListe.size()) {
            auto t = _c.onSinifDegisti(_c.sinifListe[size_t(i)]);
            Q_UNUSED(t);
        }
    });
    connect(_ogrenci, &QComboBox::activated, this, [this](int i) {
        setFocus();
        if (i >= 0 && size_t(i) < _c.ogrenciListe.size()) {
            auto t = _c.onOgrenciDegisti(_c.ogrenciListe[size_t(i)]);
            Q_UNUSED(t);
        }
    });
}

void OgrenciSonuclariWidget::_karneYenile()
{
    // Deleting a child widget also takes it out of its layout. The pointers are cleared before the
    // early return, so `toplamlar()` and `notlar()` give null when no card is drawn.
    delete _toplamlar;
    _toplamlar = nullptr;
    delete _notlar;
    _notlar = nullptr;
    const OgrenciData& o = _c.secilenOgrenci();
    if (!o.adSoyad)
        return;
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const int d = _c.rapor.ondalikliSayiBasamakAded();
    auto sayi = [d](double v) { return SayiExtension::toStringDilFix(v, d); };

    _toplamlar = new QWidget(_karneDuzen->parentWidget());
    _toplamlar->setObjectName(QStringLiteral("puanVeSiralama"));
    auto* izgara = new QGridLayout(_toplamlar);
    int sutun = 0;
    // Adds one column, caption in row 0 and value in row 1, then moves `sutun` on. With two trial
    // scores the net is in column 0, the scores in 1 and 2 and the rank in 3; without any, the
    // total score takes column 1 and the rank column 2.
    auto ekle = [&](const QString& baslik, const QString& deger, bool kucuk) {
        auto* b = new QLabel(baslik, _toplamlar);
        if (kucuk) {
            QFont f = b->font();
            f.setPointSize(12);
            b->setFont(f);
        }
        auto* v = new QLabel(deger, _toplamlar);
        b->setAlignment(Qt::AlignCenter);
        v->setAlignment(Qt::AlignCenter);
        izgara->addWidget(b, 0, sutun);
        izgara->addWidget(v, 1, sutun);
        ++sutun;
    };
    ekle(g.net(), sayi(o.toplamNet), false);
    if (!o.denemePuanlari.empty()) {
        for (const DenemePuanData& p : o.denemePuanlari)
            ekle(p.ad, sayi(p.puan), true);
    } else {
        ekle(g.puan(), sayi(o.toplamPuan), false);
    }
    ekle(g.siralama(), StringExtension::toStringDil(std::optional<QString>(o.siralama)), false);
    _karneDuzen->addWidget(_toplamlar);

    _notlar = new QTableWidget(int(o.dersler.size()), 7, _karneDuzen->parentWidget());
    _notlar->setObjectName(QStringLiteral("notlar"));
    // Named as the report's other tables are: the table, and whose results it holds.
    _notlar->setAccessibleName(g.tablo() + QStringLiteral(", ") + o.adSoyad.value_or(QString()));
    // A Tab stop of its own that Tab also leaves; the arrows walk its cells.
    _notlar->setTabKeyNavigation(false);
    // Seven captions, in the same order as the texts in `hucreler`; a new column needs a change in
    // both and in the column count above.
    _notlar->setHorizontalHeaderLabels({g.sira(), dil.ders(), dil.dogru(), dil.yanlis(), dil.bos(), g.net(), g.siralama()});
    QFont kalin = _notlar->horizontalHeader()->font();
    kalin.setBold(true);
    _notlar->horizontalHeader()->setFont(kalin);
    _notlar->verticalHeader()->hide();
    _notlar->setAlternatingRowColors(true);
    _notlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _notlar->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int harf = _c.rapor.dersAdiGorunecekHarfSayisi();
    int r = 0;
    for (const DersData& dd : o.dersler) {
        const QString ad = dd.ad.value_or(QString());
        // The row number counts from 1, so the course at `r` = 0 shows 1. The counts are converted
        // to double so that they get the same number of decimals as the net.
        const QStringList hucreler{SayiExtension::toStringDil(r + 1),
                                   SinavRaporTablo::dersAdi(ad, harf),
                                   sayi(double(dd.dogru)),
                                   sayi(double(dd.yanlis)),
                                   sayi(double(dd.bos)),
                                   sayi(dd.net),
                                   StringExtension::toStringDil(dd.siralama)};
        // The table takes ownership of each item, so none is deleted here.
        for (int k = 0; k < hucreler.size(); ++k)
            _notlar->setItem(r, k, new QTableWidgetItem(hucreler[k]));
        ++r;
    }
    _karneDuzen->addWidget(_notlar);
}

}
