/*
 * Takes a paper from a reading or the editor through student matching, the checks, scoring, the
 * database write and the replacement of an earlier paper, strictly in that order. Every question
 * comes before the write, so a stop leaves the tables untouched, although fields of the passed
 * paper may already have changed. Incomplete or partly blank camera papers are handed to the
 * editor, whose saved paper then becomes the answer. The warning counters and the key-check flag
 * live in the service, so one save affects how often the next ones ask. The working set must be
 * loaded first, because the answer-key cache is used without a null check.
 */
#include "morvena/view/kagit/kagit_servis.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/konusma_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_controller.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_edit_controller_argument.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The returned object is dropped without co_await, so the save does not wait for the speech to
// end. The warning sound and the change event below are started the same way.
void kagitKaydetSeslendir(const QString& metin)
{
    auto t = KonusmaHelper::seslendir(metin);
    Q_UNUSED(t);
}

void kagitKaydetUyariSesi()
{
    auto t = SesHelper::cal(SesHelper::uyariSesi);
    Q_UNUSED(t);
}

// Tells the sync side that stored data changed. It is called after a successful write, never
// before one.
void kagitKaydetOlay()
{
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(t);
}

// One row of the candidate list. The optional part comes first and only when it has text, so no
// row starts with a blank: "9A", 7 and "Ali" give "9A 7 Ali", and without the first part "7 Ali".
QString kagitKaydetAdaySatiri(const OgrenciEntity& o)
{
    QString satir;
    if (o.f && !o.f->isEmpty())
        satir = *o.f + QLatin1Char(' ');
    return satir + QString::number(o.e) + QLatin1Char(' ') + o.d;
}

// The answer area of a result as the scorer takes it: on a general form the first answer area.
const OptikFormAlanEntity* kagitKaydetCevapAlani(const OptikFormEntity& form, int64_t dersId)
{
    // The course id plays no part in this branch. Either lookup is treated as able to give null,
    // so the caller tests the pointer before it reads the area.
    if (form.f == 1)
        return form.getAlan(5);
    return form.getAlanFromDersUid(dersId);
}

// Builds the detail block of the replace question. Every widget hangs below kutu, which belongs to
// the given parent, so nothing here needs deleting by hand.
QWidget* kagitKaydetOncekiBilgiler(QWidget* ebeveyn, const KagitEntity& onceki)
{
    const DilGenel& g = DilGenel::inst();
    auto* kutu = new QWidget(ebeveyn);
    auto* s = new QVBoxLayout(kutu);
    s->setContentsMargins(0, 8, 0, 0);
    auto* baslik = new QLabel(Dil::inst().oncekiKagitBilgileri().toUpper(), kutu);
    baslik->setObjectName(QStringLiteral("oncekiKagitBilgileri"));
    s->addWidget(baslik);
    const std::pair<QString, QString> satirlar[] = {
        {g.adSoyad(), onceki.d},
        {Dil::inst().sinif(), onceki.e.value_or(QString())},
        {g.ogrenciNumara(), onceki.f},
        {g.puan(), SayiExtension::toStringDil(MatematikHelper::yuvarla(onceki.getToplamPuan()))},
    };
    for (const auto& [etiket, deger] : satirlar) {
        auto* satir = new QHBoxLayout;
        satir->addWidget(new QLabel(etiket + QStringLiteral(" :"), kutu));
        // The label is rich text, so the value is escaped first; otherwise a name holding "<"
        // would be taken as markup. The accessible name gets the raw value, because it is read as
        // plain text.
        auto* d = new QLabel(QStringLiteral("<b>%1</b>").arg(deger.toHtmlEscaped()), kutu);
        d->setTextFormat(Qt::RichText);
        d->setAccessibleName(deger);
        satir->addWidget(d, 1);
        s->addLayout(satir);
    }
    return kutu;
}

// Shows one wrapped row per text with a line below it. The height stops at 320 and the rest
// scrolls, so an exam with many missing keys cannot stretch the dialog beyond the screen.
QWidget* kagitKaydetSatirlar(QWidget* ebeveyn, const QStringList& satirlar)
{
    auto* kaydirma = new QScrollArea(ebeveyn);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setMaximumHeight(320);
    auto* govde = new QWidget;
    auto* s = new QVBoxLayout(govde);
    for (const QString& metin : satirlar) {
        auto* satir = new QLabel(metin, govde);
        satir->setWordWrap(true);
        s->addWidget(satir);
        auto* cizgi = new QFrame(govde);
        cizgi->setFrameShape(QFrame::HLine);
        s->addWidget(cizgi);
    }
    // The scroll area takes ownership of govde here, which is why it was made without a parent.
    // The call comes after the layout is filled, since Qt does not show a widget whose layout is
    // added later.
    kaydirma->setWidget(govde);
    return kaydirma;
}

}  // namespace

// Overwrites the paper's student fields in memory only; storing is up to the caller. The number
// becomes plain decimal text, the form in which getKagitFromNumara can find the paper later: a
// read "007" matched to student 7 is stored as "7".
void KagitServis::_kagidiOgrenciBilgileriIleGuncelle(KagitEntity& kagit, const OgrenciEntity& ogrenci)
{
    kagit.d = ogrenci.d;
    kagit.e = ogrenci.f;
    kagit.f = QString::number(ogrenci.e);
    kagit.l = ogrenci.m;
}

QCoro::Task<KagitPtr> KagitServis::kaydet(KagitPtr kagit, KagitIslemType tur, std::function<void()> dialogGoruntulendi)
{
    // Keeps the service alive while the coroutine waits at dialogs, even if the screen that
    // started the save is closed. Unlike shared_from_this, this gives null instead of throwing
    // when no shared_ptr owns the service.
    auto tut = weak_from_this().lock();
    if (!kagit)
        co_return KagitPtr{};
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    const bool gelismis = cevapServis->optikForm.isGelismisForm();
    const bool okuma = tur == KagitIslemType::kameradan || tur == KagitIslemType::resimlerden;

    // Matching prompt.
    if (ayar.isOtomatikEslemeDevredisiUyari() && !ayar.isKagidiOgrencilerIleEslestir() && !gelismis) {
        // Counts every showing of the prompt, accepted or not. Refusals one to four end here; at
        // the fifth the count is 5, which is above 4, so the second question offers to switch the
        // prompt itself off.
        ++eslemeUyariSayisi;
        Dialoglar::Secenek s;
        s.baslik = d.otomatikEslemeKapali();
        s.mesaj = d.otomatikEslemeAcmakIstermisin();
        s.olumsuzYazi = g.iptal();
        s.olumluYazi = g.evet();
        s.barrierDismissible = false;
        auto sor = Dialoglar::goster(s);
        if (co_await sor) {
            ayar.isKagidiOgrencilerIleEslestir(true);
        } else if (eslemeUyariSayisi > 4) {
            Dialoglar::Secenek k;
            k.baslik = d.otomatikEslemeKapali();
            k.mesaj = g.itemKontrolunuDevreDisiBirakmakIstermisiniz(d.otomatikEslestir());
            k.olumsuzYazi = g.iptal();
            k.olumluYazi = g.evet();
            k.barrierDismissible = false;
            auto kapat = Dialoglar::goster(k);
            if (co_await kapat)
                ayar.otomatikEslemeDevredisiUyari(1);
        }
    }

    // The student by the paper's number.
    OgrenciPtr ogrenci;
    // Stays empty for image readings, which take the single lookup so that a batch is not held up
    // by a list dialog. The code below that reads it is reached by camera papers only.
    std::vector<OgrenciPtr> adaylar;
    if (tur == KagitIslemType::resimlerden) {
        ogrenci = getOgrenciFromNumara(kagit->f);
    } else {
        adaylar = getOgrencilerFromNumara(kagit->f);
        if (adaylar.size() == 1) {
            ogrenci = adaylar.front();
        } else if (adaylar.size() > 1) {
            // Several students share the number, so the user picks one. The menu value is the
            // index into adaylar, checked against the range before use; a cancelled list leaves
            // ogrenci empty.
            MenuElemanListe satirlar;
            for (size_t i = 0; i < adaylar.size(); ++i)
                satirlar << MenuEleman::yeni(int(i), kagitKaydetAdaySatiri(*adaylar[i]));
            ListeDialog::RadioSecenek rs;
            rs.iptalText = g.iptal();
            rs.isSecimYapilincaKapat = true;
            auto sec = ListeDialog::radioDialog(d.kagitHangiOgrenciyeAit(), satirlar, rs);
            if (const MenuElemanPtr secilen = co_await sec) {
                const int i = secilen->deger.toInt();
                if (i >= 0 && size_t(i) < adaylar.size())
                    ogrenci = adaylar[size_t(i)];
            }
        }
    }

    // Looked up before the number may be rewritten from the student. The lookup parses the text
    // first, so a read "007" already finds an earlier paper stored as "7".
    const KagitPtr onceki = getKagitFromNumara(kagit->f);

    // Only readings are overwritten with the student's data; what was typed in the editor stays as
    // entered.
    if (ayar.isKagidiOgrencilerIleEslestir() && ogrenci && okuma)
        _kagidiOgrenciBilgileriIleGuncelle(*kagit, *ogrenci);

    if (!kagit->isKullaniciBilgileriTamam(ayar.isSinifZorunlu()) && ayar.eksikBilgilerType() == 0) {
        // Missing student data: only the camera goes on, to the editor.
        if (tur != KagitIslemType::kameradan)
            co_return KagitPtr{};
        // Shown for the first two such papers of this service only, and only as information: the
        // paper goes on to the editor afterwards.
        if (ogrenciYokUyariSayisi < 2 && tumOgrenciler.empty() && !gelismis) {
            ++ogrenciYokUyariSayisi;
            kagitKaydetUyariSesi();
            Dialoglar::Secenek s;
            s.baslik = g.itemBulunamadi(g.ogrenci());
            s.mesaj = d.formOkuOgrenciBulunmuyorUyari();
            s.olumluYazi = g.tamam();
            s.barrierDismissible = false;
            auto bilgi = Dialoglar::goster(s);
            co_await bilgi;
        }
        if (okulUyariSayisi < 2 && okulSayisi > 1 && !gelismis && ayar.isKagidiOgrencilerIleEslestir()) {
            // Searches the students of all schools. A hit while the exam's own school has no
            // candidate suggests that the exam was assigned to the wrong school, so the user is
            // offered to change the exam.
            const OgrenciPtr baska = getTumOgrencilerdenFromNumara(kagit->f);
            if (baska && adaylar.empty()) {
                ++okulUyariSayisi;
                Veritabani& vt = Veritabani::inst();
                const std::optional<OkulEntity> sinavOkulu = vt.okul().getirFromUid(sinav->d, false);
                const std::optional<OkulEntity> ogrenciOkulu = vt.okul().getirFromUid(baska->c, false);
                kagitKaydetUyariSesi();
                Dialoglar::Secenek s;
                s.baslik = g.itemBulunamadi(g.ogrenci());
                s.mesaj = StringExtension::cumleEkle(d.sinaviYanlisOkulaTanimlamisOlabilirsiniz(), d.sinaviGuncellemekIstermisiniz()) +
                          QStringLiteral("\n\n") + d.sinavinOkulu() +
                          QStringLiteral(" : ") + (sinavOkulu ? sinavOkulu->c : QString()) + QStringLiteral("\n\n") +
                          d.ogrencininOkulu() + QStringLiteral(" : ") + (ogrenciOkulu ? ogrenciOkulu->c : QString());
                s.olumsuzYazi = g.iptal();
                s.olumluYazi = g.guncelle();
                s.barrierDismissible = false;
                auto sor = Dialoglar::goster(s);
                if (co_await sor) {
                    // Leaves the current screen before the exam's update screen opens, through the
                    // registered hook when there is one. The update is not awaited, and this save
                    // ends without a stored paper, since the working set still belongs to the old
                    // school.
                    if (CevapServis::baglantilar().geriDon)
                        CevapServis::baglantilar().geriDon();
                    else
                        Navigasyon::instance().pop();
                    if (CevapServis::baglantilar().sinaviGuncelleyin) {
                        auto gun = CevapServis::baglantilar().sinaviGuncelleyin(g.itemGuncelle(g.okul()), sinav);
                        Q_UNUSED(gun);
                    }
                    co_return KagitPtr{};
                }
            }
        }
        if (ayar.isUyariSeslendir())
            kagitKaydetSeslendir(d.ogrencininEksikBilgileriniTamamlayin());
        // The editor does its own saving, so its answer is returned at once; going on here would
        // store the paper a second time.
        auto edit = _editEkraniIleEkle(kagit, d.ogrencininEksikBilgileriniTamamlayin());
        co_return co_await edit;
    }

    // The earlier paper of this number.
    bool guncelle = false;
    // A stored paper that is saved again finds itself under its number. The id comparison keeps it
    // from being treated as its own duplicate and deleted at the end.
    const bool ciftKayit = onceki && onceki->a != kagit->a;
    if (ciftKayit) {
        // Rule 0 asks the user, and stops an image reading because a batch cannot ask. Rule 1
        // replaces without asking. Any other value leaves guncelle false, so both papers stay. The
        // callback runs only ahead of this question, not before the other dialogs.
        const int64_t kural = ayar.ciftKayitType();
        if (kural == 0) {
            if (tur == KagitIslemType::resimlerden)
                co_return KagitPtr{};
            if (dialogGoruntulendi)
                dialogGoruntulendi();
            kagitKaydetUyariSesi();
            if (ayar.isUyariSeslendir())
                kagitKaydetSeslendir(g.itemZatenMevcut(g.ogrenciNumara()));
            auto sor = _isOncekiKagidiGuncelleDialog(onceki);
            if (!co_await sor)
                co_return KagitPtr{};
            guncelle = true;
        } else if (kural == 1) {
            guncelle = true;
        }
    }

    // One student's sheets merged course by course: what this sheet left unmarked comes from the earlier one.
    if (guncelle && cevapServis->optikForm.f == 2) {
        // If the new sheet has marks for course 3 but none for course 5, course 3 stays as read
        // and course 5 is taken from the earlier paper. This must happen before scoring, or the
        // copied answers would not count in the new totals.
        for (SonucEntity& s : kagit->sonuclar) {
            if (s.isIsaretlemeVar())
                continue;
            const SonucEntity* eski = onceki->getSonucFromDersId(s.e);
            if (!eski)
                continue;
            std::vector<YanitData> yanitlar = eski->yanitlar;
            s.setKopya(*eski);
            // The copied result gets an id of its own, because the earlier paper and its results
            // are still stored until the new paper has been written.
            s.a = UniqIdHelper::getUniqueInt();
            s.yanitlar = std::move(yanitlar);
        }
    }

    // Runs before scoring, which depends on the keys. The flag is cleared when the user switches
    // the check off, and later saves of this service then skip it.
    if (ayar.cevapAnahtariYoksaType() == 1 && isAnahtarKontrolu) {
        auto kontrol = _cevapAnahatarindaSorunVar(kagit);
        if (co_await kontrol)
            co_return KagitPtr{};
    }

    // The exam id must be set before the photo is copied, since the permanent path contains the
    // exam's folder.
    kagit->c = sinav->a;
    for (SonucEntity& s : kagit->sonuclar) {
        const OptikFormAlanEntity* alan = kagitKaydetCevapAlani(cevapServis->optikForm, s.e);
        // Turns the answer list into its text form before the scoring below. A result without an
        // answer area is converted with false.
        s.cevaplariStringeDonustur(alan && alan->s == 1);
    }
    auto puanla = cevapServis->degerlendir(*kagit);
    co_await puanla;

    // Blank answers stop nothing for an image reading. The editor is asked whether to go on, while
    // a camera paper is passed to the editor and returns from there.
    if (kagit->getToplamBos() > 0 && ayar.isCevaplanmamisSoruUyariGoster()) {
        if (tur == KagitIslemType::eklemeEkrani || tur == KagitIslemType::guncellemeEkrani) {
            Dialoglar::Secenek s;
            s.baslik = g.uyari();
            s.mesaj = d.cevaplanmayanSorularVar();
            s.olumsuzYazi = g.iptal();
            s.olumluYazi = g.devamEt();
            auto sor = Dialoglar::goster(s);
            if (!co_await sor)
                co_return KagitPtr{};
            ayar.cevaplanmamisSoruType(0);
        } else if (tur == KagitIslemType::kameradan) {
            if (ayar.isUyariSeslendir())
                kagitKaydetSeslendir(d.cevaplanmayanSorularVar());
            auto edit = _editEkraniIleEkle(kagit, d.cevaplanmayanSorularVar());
            co_return co_await edit;
        }
    }

    // The paper with its results in one transaction.
    Veritabani& vt = Veritabani::inst();
    bool yazildi = false;
    // Cleared only just before a write, so a save that stops earlier leaves the reason of the
    // previous write in place. A write that answers false without an exception leaves the reason
    // at its default.
    sonKayitNedeni = {};
    // A write that fails gives back the paper as it came: the ids and stamps the table set on the
    // way must not make the next try an update of a row that was never stored.
    const KagitEntity yazilmadan = *kagit;
    try {
        if (tur == KagitIslemType::guncellemeEkrani) {
            yazildi = vt.kagit().guncelle(*kagit);
        } else {
            // Set for new papers only; an edited paper keeps the value it was given when first
            // stored.
            kagit->k = sinav->e;
            yazildi = vt.kagit().ekle(*kagit);
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->kaydet"));
        sonKayitNedeni = depolamaNedeniBul(e);
    }
    if (!yazildi) {
        *kagit = yazilmadan;
        co_return KagitPtr{};
    }

    if (tur != KagitIslemType::guncellemeEkrani) {
        // Joins the working set only after the write succeeded, so the list never gains a paper
        // the database refused. An update adds no second entry.
        kagitlar.push_back(kagit);
        // The paper is stored: a failed copy of its photo is told, not turned into a failed save.
        if (const std::optional<QString> gecici = getKagitOrijinalGeciciResimYol(*kagit)) {
            // The path can be built only now, because the file is named after the paper's id and
            // the insert may have set it.
            const std::optional<QString> kalici = getKagitKaliciOrijinalResimYol(*kagit);
            try {
                // Thrown to reach the catch below, so a missing folder and a failed copy give the
                // user the same notice.
                if (!kalici)
                    throw std::runtime_error("paper image folder could not be made");
                FileHelper::dosyayiKopyala(*gecici, *kalici);
            } catch (const std::exception& e) {
                LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->kaydet resim"));
                const QString neden = FileHelper::hataMetni(e, QString());
                ServisBildirim::uyari(neden.isEmpty() ? g.itemEklenemedi(g.resim())
                                                      : g.itemEklenemedi(g.resim()) + QLatin1Char(' ') + neden);
            }
        }
    }

    if (guncelle && onceki) {
        // The earlier paper is deleted only after the new one is stored, so a failure in between
        // leaves two papers rather than none. Both calls share one try: if the update throws, the
        // deletion is not attempted.
        bool silindi = false;
        try {
            kagit->k = sinav->e;
            vt.kagit().guncelle(*kagit);
            silindi = vt.kagit().sil(*onceki);
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->kaydet onceki"));
        }
        // A failed deletion leaves both papers; the new one is stored all the same.
        if (silindi) {
            // Compares the pointers, not the contents, so exactly the object found at the start is
            // removed. The list entry and the photo go only once the row is gone.
            if (const auto it = std::find(kagitlar.begin(), kagitlar.end(), onceki); it != kagitlar.end())
                kagitlar.erase(it);
            if (const std::optional<QString> yol = getKagitKaliciOrijinalResimYol(*onceki); yol && QFile::exists(*yol))
                QFile::remove(*yol);
        }
    }

    if (!ogrenci && ayar.isKagidiOgrencilereKaydet()) {
        auto olustur = _kagidiOgrencilereKaydet(kagit);
        // The result is ignored on purpose of the flow: a student that could not be created is
        // logged there and does not undo the stored paper.
        Q_UNUSED(olustur);
    }
    kagitKaydetOlay();
    co_return kagit;
}

QCoro::Task<bool> KagitServis::_isOncekiKagidiGuncelleDialog(KagitPtr onceki)
{
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = g.itemZatenMevcut(g.ogrenciNumara());
    s.mesaj = Dil::inst().oncekiKagidiGuncellekIstermisiniz();
    // The detail builder holds its own copy, so the dialog shows the paper as it was when asked,
    // whatever happens to the shared object meanwhile. A null pointer gives an empty paper.
    const KagitEntity kopya = onceki ? *onceki : KagitEntity();
    s.mesajDetay = [kopya](QWidget* ebeveyn) { return kagitKaydetOncekiBilgiler(ebeveyn, kopya); };
    s.olumsuzYazi = g.iptal();
    s.olumluYazi = g.guncelle();
    s.yikici = true;
    auto sor = Dialoglar::goster(s);
    co_return co_await sor;
}

QCoro::Task<bool> KagitServis::_cevapAnahatarindaSorunVar(KagitPtr kagit)
{
    auto tut = weak_from_this().lock();
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    // A local owner keeps this cache alive through the dialogs and the key screen, even if the
    // member is replaced in the meantime.
    const std::shared_ptr<CevapServis> cs = cevapServis;
    const int64_t kitapcik = kagit->g;
    QStringList satirlar;
    // Adds one row for each question without a key in the paper's booklet. A missing question 12
    // of a named course gives a row of course name, question word and 12. The captures are
    // references, which is fine as it runs only before the first co_await.
    auto topla = [&](int64_t dersId, const QString& dersAd, bool isDersli) {
        const CevapAnahtariKumeListe kumeler = CevapServis::getAnahtarKumeListe(cs->getCevapAnahtari(dersId, kitapcik));
        for (const CevapAnahtariKume& k : kumeler.liste) {
            if (k.isAnahtarGirilmis())
                continue;
            std::vector<QString> parcalar;
            if (isDersli)
                parcalar.push_back(dersAd);
            parcalar.push_back(d.soru());
            parcalar.push_back(QString::number(k.soruNo));
            satirlar << ListeExtension::toDizDil(parcalar);
        }
    };
    if (cs->optikForm.f == 2) {
        for (const AdDeger& ders : cs->dersListe())
            topla(ders.deger.toLongLong(), ders.ad, true);
    } else if (cs->optikForm.f == 1) {
        // A general form has one key for the whole sheet, asked for with course id 0, so its rows
        // carry no course name.
        topla(0, QString(), false);
    }
    if (satirlar.isEmpty())
        co_return false;

    SesHelper::uyari();
    Navigasyon::instance().baglam();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::onay;
    istek.baslik = d.cevapAnahtariGirilmemisSorularVar() + QStringLiteral("\n\n") +
                   ListeExtension::toDizDil(std::vector<QString>{d.kitapcikTuru(), QStringLiteral(":"),
                                                                 cs->getKitapcikHarf(kitapcik)});
    istek.detay = [satirlar](QWidget* ebeveyn) { return kagitKaydetSatirlar(ebeveyn, satirlar); };
    // The two buttons are not yes and no: the negative one switches the check off, the positive
    // one opens the answer keys. Closing the dialog without either falls through to the end and
    // stops the save.
    istek.iptalMetni = g.devreDisiBirak();
    istek.onayMetni = d.cevapAnahtari();
    istek.sadeceVerilenDugmeler = true;
    auto sor = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await sor;
    if (cevap.olumsuz) {
        // Switches the check off in this service object and lets the current save continue. The
        // stored setting is not touched.
        isAnahtarKontrolu = false;
        Dialoglar::Secenek s;
        s.baslik = g.uyari();
        s.mesaj = d.cevapAnahtariGirilmemisDevreDisiBirak();
        s.olumluYazi = g.tamam();
        auto bilgi = Dialoglar::goster(s);
        co_await bilgi;
        co_return false;
    }
    if (cevap.kabul) {
        auto ekran = Navigasyon::instance().pushBekle(QLatin1String(CevapController::rota),
                                                      CevapControllerArgument{sinav, false});
        // Waits until the key screen closes, then reloads the cache and only after that refreshes
        // the reader, so the reader is set up with the new keys in memory. The answer is still
        // true: this save stops even if the keys are now complete.
        co_await ekran;
        auto yukle = cs->setSinav(sinav, true);
        co_await yukle;
        auto ayarlar = optikOkuyucuAyarlariniGuncelle();
        co_await ayarlar;
    }
    co_return true;
}

QCoro::Task<KagitPtr> KagitServis::_editEkraniIleEkle(KagitPtr kagit, QString uyari, bool isIcerikEkrani,
                                                      bool isUyariDialogGoster)
{
    auto tut = weak_from_this().lock();
    KagitEditControllerArgument arg;
    arg.kagitlar = std::vector<KagitPtr>{kagit};
    arg.kagitServis = tut;
    arg.isYeniIleDevamEt = false;
    arg.uyari = uyari;
    arg.isUyariDialogGoster = isUyariDialogGoster;
    arg.isIcerikEkrani = isIcerikEkrani;
    // Taken before arg is moved into the navigation call. The editor and this coroutine share the
    // slot, so it can be read after the screen has closed.
    const std::shared_ptr<KagitPtr> kaydedilen = arg.kaydedilen;
    auto ekran = Navigasyon::instance().pushBekle(QLatin1String(KagitEditControllerArgument::rota), std::move(arg));
    const std::any sonuc = co_await ekran;
    // The pointer form of any_cast gives null for another type instead of throwing. A screen
    // closed without a paper as its result therefore falls back to the slot, which is null when
    // nothing was saved.
    if (const auto* k = std::any_cast<KagitPtr>(&sonuc); k && *k)
        co_return *k;
    co_return *kaydedilen;
}

QCoro::Task<bool> KagitServis::_kagidiOgrencilereKaydet(KagitPtr kagit)
{
    // Holds the working set: a student made after its screen closed is still stored.
    auto tut = weak_from_this().lock();
    try {
        // A paper without a name creates no student, and that is not an error.
        if (kagit->d.isEmpty())
            co_return false;
        auto ogrenci = std::make_shared<OgrenciEntity>();
        ogrenci->c = sinav->d;
        // A number that cannot be read becomes 0.
        ogrenci->e = kagit->getNumara().value_or(0);
        ogrenci->f = kagit->e;
        ogrenci->d = kagit->d;
        // A refused insert is turned into an exception, so it is logged like a database error. The
        // student joins the list only after being stored.
        if (!Veritabani::inst().ogrenci().ekle(*ogrenci))
            throw std::runtime_error("student not stored");
        kagitKaydetOlay();
        ogrenciler.push_back(ogrenci);
        co_return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("Kağıt Servis : _kagidiOgrencilereKaydet"));
    }
    co_return false;
}
