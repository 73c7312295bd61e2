/*
 * Drives the student form for adding and editing: it loads the lists it checks against, takes
 * edits, validates, writes, and hands a result to the opener. Typed text goes through
 * metinDegisti, which keeps the field text, the value in `ogrenci` or `tytNet`, and the message in
 * step. Saving runs from kaydet to onEkle or onGuncelle, then _isGecerli, then yaz on copies.
 * Checks can wait on dialogs, so the save paths hold a QPointer and test it before going on.
 * Loading ends with metinleriSakla; without it, closing would take loaded text for edits.
 */
#include "morvena/view/ogrenci/ogrenci_edit_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/view/ogrenci/quilora_hesap.h"
#include "morvena/view/okul/okul_edit_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <set>

namespace {
const DilGenel& ogrenciEditDil() { return DilGenel::inst(); }

void olay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

// At least one digit after the point: 0 reads 0.0.
QString ondalik(double x)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads 0.3. 87.25 stays as it is,
    // 40 becomes 40.0, and 1e+15 gets no suffix because it already has an exponent.
    QString s = QString::number(x, 'g', 15);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

std::optional<QString> bosIseYok(const QString& metin)
{
    return metin.isEmpty() ? std::nullopt : std::optional<QString>(metin);
}

// Relies on the order of Alan: diploma (7) to fen (11) come last, so one comparison covers them. A
// new field that is not a score belongs before diploma.
bool isNet(OgrenciEditController::Alan a) { return a >= OgrenciEditController::diploma; }
}

OgrenciEditController::OgrenciEditController() : itemAd(ogrenciEditDil().ogrenci()) {}

void OgrenciEditController::onReady()
{
    // yuklendi contains no co_await and a QCoro task starts at once, so loading is over when this
    // call returns.
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> OgrenciEditController::yuklendi()
{
    Veritabani& vt = Veritabani::inst();
    try {
        okullar.ata(vt.okul().listele(false));
        kayitliOgrenciler = vt.ogrenci().listele(false);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OgrenciEditController->yuklendi"));
    }
    // insert().second is true only the first time a name is seen: students in 9-A, 9-A and 10-B
    // give two entries.
    std::set<QString> gorulen;
    sinifAdlari.clear();
    for (const OgrenciEntity& o : kayitliOgrenciler)
        if (o.f && !o.f->isEmpty() && gorulen.insert(*o.f).second)
            sinifAdlari << *o.f;
    std::stable_sort(sinifAdlari.begin(), sinifAdlari.end(), SiralamaHelper::kucuktur);

    const auto* arg = argumentAs<OgrenciEditControllerArgument>();
    if (arg) {
        isDenemeVarsayilanlari.set(arg->isDenemeVarsayilanlari);
        if (arg->ogrenci) {
            isGuncelleme.set(true);
            if (arg->isDenemeVarsayilanlari) {
                try {
                    if (auto n = vt.tytNet().getirFromOgrenciUid(arg->ogrenci->a))
                        tytNet = *n;
                } catch (const std::exception& e) {
                    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OgrenciEditController->yuklendi"));
                }
            }
            // The student's school is selected only if it is in the loaded list. Otherwise
            // seciliOkul stays 0 and _isGecerli refuses to save until one is picked.
            const auto& liste = okullar.liste();
            if (std::any_of(liste.begin(), liste.end(), [&](const OkulEntity& k) { return k.a == arg->ogrenci->c; }))
                seciliOkul.set(arg->ogrenci->c);
            // The form edits its own copy and keeps the caller's object aside, so leaving without
            // a save does not change that object. onGuncelle copies the result back after a
            // successful write.
            gelenOgrenci = arg->ogrenci;
            ogrenci->setKopya(*gelenOgrenci);
            // Set directly and not through metinDegisti, so no check runs and a freshly opened
            // form shows no messages.
            metinler[sinif].set(ogrenci->f.value_or(QString()));
            metinler[numara].set(QString::number(ogrenci->e));
            metinler[ad].set(ogrenci->d);
            metinler[email].set(ogrenci->l.value_or(QString()));
            metinler[anneTelefon].set(ogrenci->g.value_or(QString()));
            metinler[babaTelefon].set(ogrenci->h.value_or(QString()));
            metinler[ogrenciTelefon].set(ogrenci->k.value_or(QString()));
            metinler[diploma].set(ondalik(tytNet.d));
            metinler[turkce].set(ondalik(tytNet.e));
            metinler[matematik].set(ondalik(tytNet.f));
            metinler[sosyal].set(ondalik(tytNet.g));
            metinler[fen].set(ondalik(tytNet.h));
        }
    }
    metinleriSakla();
    ogrenciYenilendi.yenile();
    co_return;
}

// Gives the phone's place inside the current student, or null for other fields. Do not keep the
// pointer across a save: onEkle replaces the object it points into.
std::optional<QString>* OgrenciEditController::telefonAlani(Alan alan)
{
    switch (alan) {
    case anneTelefon: return &ogrenci->g;
    case babaTelefon: return &ogrenci->h;
    case ogrenciTelefon: return &ogrenci->k;
    default: return nullptr;
    }
}

// The text is kept even when it has no usable value. An emptied number field leaves ogrenci->e at
// its last value, and a net such as "abc" becomes 0.0; alanHatasi gives both a message, and
// _isGecerli repeats that check before a save.
void OgrenciEditController::metinDegisti(Alan alan, const QString& metin)
{
    metinler[alan].set(metin);
    const double net = MatematikHelper::toDouble(metin).value_or(0.0);
    switch (alan) {
    case sinif: ogrenci->f = metin; break;
    case numara:
        if (bool ok = false; !metin.isEmpty()) {
            const qint64 n = metin.toLongLong(&ok);
            if (ok)
                ogrenci->e = n;
        }
        break;
    case ad: ogrenci->d = metin; break;
    case email: ogrenci->l = metin; break;
    case anneTelefon:
    case babaTelefon:
    case ogrenciTelefon: *telefonAlani(alan) = bosIseYok(metin); break;
    case diploma: tytNet.d = net; break;
    case turkce: tytNet.e = net; break;
    case matematik: tytNet.f = net; break;
    case sosyal: tytNet.g = net; break;
    case fen: tytNet.h = net; break;
    case alanSayisi: break;
    }
    mesajlar[alan].set(alanHatasi(alan, metin));
}

void OgrenciEditController::okulSec(int64_t okulId)
{
    seciliOkul.set(okulId);
    ogrenci->c = okulId;
    okulMesaji.set(okulId == 0 ? ogrenciEditDil().itemSecmediniz(ogrenciEditDil().okul()) : QString());
}

// Limits apply to the trimmed text, so a name made of spaces counts as empty. The method changes
// nothing, which lets metinDegisti call it for one field and _isGecerli for a whole pass.
QString OgrenciEditController::alanHatasi(Alan alan, const QString& ham) const
{
    const QString metin = ham.trimmed();
    const int telefonBoy = GenelAyar::inst().ayarServis().telefonUzunluk();
    switch (alan) {
    case sinif:
        return metin.size() > sinifEnFazla ? ogrenciEditDil().enFazlaAdetKarakterOlabilir(sinifEnFazla) : QString();
    case numara:
        if (metin.isEmpty())
            return ogrenciEditDil().bosBirakmayiniz();
        return metin.size() > numaraEnFazla ? ogrenciEditDil().enFazlaAdetKarakterOlabilir(numaraEnFazla) : QString();
    case ad:
        if (metin.isEmpty())
            return ogrenciEditDil().bosBirakmayiniz();
        return metin.size() > adEnFazla ? ogrenciEditDil().enFazlaAdetKarakterOlabilir(adEnFazla) : QString();
    case email:
        return metin.size() > emailEnFazla ? ogrenciEditDil().enFazlaAdetKarakterOlabilir(emailEnFazla) : QString();
    case anneTelefon:
    case babaTelefon:
    case ogrenciTelefon: {
        // A phone is optional, but once given it must parse as a whole number and have exactly
        // telefonBoy characters: with a length of 10, nine digits are refused just as eleven are.
        if (metin.isEmpty())
            return {};
        bool ok = false;
        metin.toLongLong(&ok);
        if (!ok)
            return ogrenciEditDil().sayisalDegerGiriniz();
        return metin.size() != telefonBoy ? ogrenciEditDil().itemAdetKarakterdenOlusmalidir(ogrenciEditDil().telefon(), telefonBoy) : QString();
    }
    case diploma:
    case turkce:
    case matematik:
    case sosyal:
    case fen:
        return MatematikHelper::toDouble(metin) ? QString() : ogrenciEditDil().sayisalDegerGiriniz();
    case alanSayisi: break;
    }
    return {};
}

QString OgrenciEditController::baslik() const
{
    if (isGuncelleme())
        return ogrenci->d;
    return StringExtension::kelimelerinIlkHarfiniBuyut(ogrenciEditDil().yeniItem(itemAd));
}

// The field checks come first and run to the end, so the user sees the messages together. Only a
// form without messages goes on to the dialogs: declining one same-number question ends the save,
// and an e-mail clash cannot be overridden.
QCoro::Task<bool> OgrenciEditController::_isGecerli()
{
    bool gecerli = true;
    okulMesaji.set(seciliOkul() == 0 ? ogrenciEditDil().itemSecmediniz(ogrenciEditDil().okul()) : QString());
    gecerli = okulMesaji().isEmpty();
    for (int i = 0; i < alanSayisi; ++i) {
        const Alan a = Alan(i);
        // Outside trial-defaults mode the score fields are hidden, so a message there would block
        // the save without the user seeing why.
        if (isNet(a) && !isDenemeVarsayilanlari())
            continue;
        mesajlar[a].set(alanHatasi(a, metinler[a]()));
        gecerli = gecerli && mesajlar[a]().isEmpty();
    }
    if (!gecerli) {
        ServisBildirim::uyari(ogrenciEditDil().gerekliAlanlariDoldurunuz());
        co_return false;
    }
    QPointer<OgrenciEditController> self(this);
    // Walks a copy because each dialog suspends the coroutine, and the controller with its list
    // can be gone on resuming. `self` is tested before the next pass reads `ogrenci`.
    const std::vector<OgrenciEntity> kayitli = kayitliOgrenciler;
    for (const OgrenciEntity& o : kayitli) {
        // A number clashes only within one school: 125 in school 1 and 125 in school 2 can both
        // stand. The student's own record is passed over, so an update does not clash with itself.
        if (o.e != ogrenci->e || o.c != ogrenci->c || o.a == ogrenci->a)
            continue;
        auto d = ayniNumarayaSahilOgrenciMevcutDialog(o);
        if (!co_await d || !self)
            co_return false;
    }
    auto e = _isEmailMevcut();
    if (co_await e)
        co_return false;
    co_return true;
}

QCoro::Task<bool> OgrenciEditController::ayniNumarayaSahilOgrenciMevcutDialog(OgrenciEntity diger)
{
    const DilGenel& g = ogrenciEditDil();
    DialogSecenek s;
    s.baslik = g.itemZatenMevcut(g.ogrenciNumara());
    s.mesaj = StringExtension::cumleEkle(Dil::inst().ayniNumaraliOgrenciZatenVar(), g.devamEtmekIstediginizdenEminMisiniz());
    s.mesajDetay = [diger](QWidget* ebeveyn) -> QWidget* {
        const DilGenel& g = DilGenel::inst();
        auto* w = new QWidget(ebeveyn);
        auto* sutun = new QVBoxLayout(w);
        sutun->addWidget(new QLabel(g.itemBilgileri(g.ogrenci()).toUpper(), w));
        const std::pair<QString, QString> satirlar[] = {{g.adSoyad(), diger.d},
                                                        {Dil::inst().sinif(), diger.f.value_or(QString())},
                                                        {g.ogrenciNumara(), DilBase::sayiYaz(diger.e)}};
        for (const auto& [etiket, deger] : satirlar) {
            // The label is rich text for the bold value, so stored text is escaped: a name with <
            // or & shows as written.
            auto* l = new QLabel(etiket + QStringLiteral(": <b>") + deger.toHtmlEscaped() + QStringLiteral("</b>"), w);
            l->setTextFormat(Qt::RichText);
            sutun->addWidget(l);
        }
        return w;
    };
    s.olumsuzYazi = g.iptal();
    s.olumluYazi = g.devamEt();
    auto t = Dialoglar::goster(s);
    co_return co_await t;
}

// Unlike the number, an address is compared across schools; an empty one is not compared. The
// first match is shown with its owner, and true then makes _isGecerli fail.
QCoro::Task<bool> OgrenciEditController::_isEmailMevcut()
{
    const QString aranan = ogrenci->l.value_or(QString()).trimmed();
    if (aranan.isEmpty())
        co_return false;
    for (const OgrenciEntity& o : kayitliOgrenciler) {
        if (o.a == ogrenci->a || o.l.value_or(QString()) != aranan)
            continue;
        const DilGenel& g = ogrenciEditDil();
        DialogSecenek s;
        s.baslik = g.uyari();
        s.mesaj = g.ogrencilerinEmailAdresleriFarkliOlmali() + QStringLiteral("\n\n") + g.email() + QStringLiteral("\n") +
                  aranan + QStringLiteral("\n\n") + g.ogrenci() + QStringLiteral("\n") + o.f.value_or(QString()) +
                  QStringLiteral(" ") + o.numaraAdSoyad();
        s.olumluYazi = g.tamam();
        auto t = Dialoglar::goster(s);
        // The method returns right after this wait and takes no further step in the loop, since
        // the list belongs to the controller, which may be gone by then.
        co_await t;
        co_return true;
    }
    co_return false;
}

// Takes the smallest positive number not in use, whatever the school: with 1, 2 and 4 taken it
// gives 3. Students saved in this session come from `eklenenler`, because kayitliOgrenciler is
// read only on loading.
void OgrenciEditController::onNumaraUret()
{
    std::set<int64_t> kullanilan;
    for (const OgrenciEntity& o : kayitliOgrenciler)
        kullanilan.insert(o.e);
    for (const OgrenciEntity& o : eklenenler)
        kullanilan.insert(o.e);
    int64_t n = 1;
    while (kullanilan.count(n))
        ++n;
    metinDegisti(numara, QString::number(n));
}

QStringList OgrenciEditController::getSinifOnerileri(const QString& metin) const
{
    const QString aranan = metin.toLower();
    QStringList sonuc;
    for (const QString& s : sinifAdlari)
        if (s.toLower().contains(aranan))
            sonuc << s;
    return sonuc;
}

void OgrenciEditController::onResimDegistir()
{
    ServisBildirim::uyari(ogrenciEditDil().buIslemiMobildeYapabilirsiniz());
}

// Works on the references it is given, so callers pass copies. False stands for a refused write as
// well as an exception, and the commit is reached only when each write reported success.
bool OgrenciEditController::yaz(bool isYeni, OgrenciEntity& kayit, TytNetEntity& net)
{
    Veritabani& vt = Veritabani::inst();
    try {
        SqliteIslem islem(vt.baglanti());
        const bool yazildi = isYeni ? vt.ogrenci().ekle(kayit) : vt.ogrenci().guncelle(kayit);
        if (!yazildi)
            return false;
        if (isDenemeVarsayilanlari()) {
            // Nets point to their student through c, so this follows the student's write. A
            // positive net.a then means stored nets: 7 updates, 0 inserts.
            net.c = kayit.a;
            const bool netYazildi = net.a > 0 ? vt.tytNet().guncelle(net) : vt.tytNet().ekle(net);
            if (!netYazildi)
                return false;
        }
        islem.commit();
        return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OgrenciEditController->yaz"));
        return false;
    }
}

// Clears the texts directly, since metinDegisti would check them and put a message under the empty
// number and name. The baseline is taken afterwards, so the cleared form does not count as edited.
void OgrenciEditController::formuSifirla()
{
    for (auto& m : metinler)
        m.set(QString());
    for (auto& m : mesajlar)
        m.set(QString());
    okulMesaji.set(QString());
    metinleriSakla();
    formSifirlama.set(formSifirlama() + 1);
}

void OgrenciEditController::metinleriSakla()
{
    for (int i = 0; i < alanSayisi; ++i)
        _saklananlar[i] = metinler[i]();
}

// Compares texts instead of keeping a flag, so an edit that is typed and then undone is no change.
bool OgrenciEditController::degisiklikVar() const
{
    for (int i = 0; i < alanSayisi; ++i)
        if (metinler[i]() != _saklananlar[i])
            return true;
    return false;
}

QCoro::Task<void> OgrenciEditController::onEkle()
{
    QPointer<OgrenciEditController> self(this);
    auto g = _isGecerli();
    if (!co_await g || !self)
        co_return;
    // Written from copies: a failed write leaves the form's student and nets as they were.
    OgrenciEntity kayit = ogrenci->getKopya();
    TytNetEntity net = tytNet;
    if (!yaz(true, kayit, net)) {
        ServisBildirim::uyari(ogrenciEditDil().itemEklenemedi(itemAd));
        co_return;
    }
    olay(EsitlemeOlayType::veriDegisti);
    kaydedildi = true;
    // A class first used by this student joins the suggestions at once, in sorted place; otherwise
    // it would appear only after the next loading.
    if (kayit.f && !kayit.f->trimmed().isEmpty() && !sinifAdlari.contains(kayit.f->trimmed())) {
        sinifAdlari << kayit.f->trimmed();
        std::stable_sort(sinifAdlari.begin(), sinifAdlari.end(), SiralamaHelper::kucuktur);
    }
    ServisBildirim::olumlu(ogrenciEditDil().itemEklendi(itemAd));
    eklenenler.push_back(kayit.getKopya());
    ogrenci = std::make_shared<OgrenciEntity>();
    ogrenci->c = seciliOkul();
    tytNet = TytNetEntity();
    formuSifirla();
    ogrenciYenilendi.yenile();
}

QCoro::Task<void> OgrenciEditController::onGuncelle()
{
    QPointer<OgrenciEditController> self(this);
    auto g = _isGecerli();
    if (!co_await g || !self)
        co_return;
    // Done before the copy is taken, so that the write includes the reset m.
    if (ogrenci->l.value_or(QString()).trimmed().isEmpty())
        ogrenci->m = 0;
    OgrenciEntity kayit = ogrenci->getKopya();
    TytNetEntity net = tytNet;
    if (!yaz(false, kayit, net)) {
        ServisBildirim::uyari(ogrenciEditDil().itemGuncellenemedi(itemAd));
        co_return;
    }
    tytNet = net;
    olay(EsitlemeOlayType::veriDegisti);
    kaydedildi = true;
    if (gelenOgrenci)
        gelenOgrenci->setKopya(kayit);
    // Must come before ekrandanCik, which passes sonuc() to the opener; set later, a good save
    // would be reported as false.
    guncellemeSonucu = true;
    ekrandanCik();
    ServisBildirim::olumlu(ogrenciEditDil().itemGuncellendi(itemAd));
}

QCoro::Task<void> OgrenciEditController::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

// The type inside depends on the mode: bool when editing, std::vector<OgrenciEntity> when adding,
// empty if nothing was saved. The opener has to any_cast to the matching one.
std::any OgrenciEditController::sonuc() const
{
    if (isGuncelleme())
        return guncellemeSonucu;
    return eklenenler;
}

void OgrenciEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void OgrenciEditController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    // Pops only while this controller's screen is the current one, so a late call does not close a
    // different screen.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc());
}

void OgrenciEditController::onClose()
{
    // A form closed without any save raises no event.
    if (kaydedildi)
        olay(EsitlemeOlayType::ekranKapatildi);
}

QCoro::Task<void> OgrenciEditController::hesapDialog()
{
    QPointer<OgrenciEditController> self(this);
    auto calistir = [self](int islem) {
        Navigasyon::instance().overlaylariKapat();
        if (!self)
            return;
        self->mesgul.set(true);
        // Data comes in as parameters because those are copied into the coroutine frame, while
        // captures would die with the temporary lambda as the task still waits. `c` needs no test
        // before the first co_await: the task starts at once, right after `self` was tested.
        auto is = [](QPointer<OgrenciEditController> c, int islem) -> QCoro::Task<void> {
            auto hesap = std::make_shared<QuiloraHesap>(QuiloraHesap::Liste{c->ogrenci});
            switch (islem) {
            case 0: { auto t = hesap->kontrolEt(); co_await t; break; }
            case 1: { auto t = hesap->olustur(); co_await t; break; }
            case 2: { auto t = hesap->sifreGuncelle(); co_await t; break; }
            default: { auto t = hesap->davetiyeGonder(c->ogrenci->l.value_or(QString())); co_await t; break; }
            }
            if (c) {
                c->mesgul.set(false);
                // The e-mail text does not follow ogrenci->l by itself, so it is copied over after
                // the action. _saklananlar stays as it was, so an address changed here counts as
                // unsaved.
                c->metinler[email].set(c->ogrenci->l.value_or(QString()));
                c->ogrenciYenilendi.yenile();
            }
        }(self, islem);
        Q_UNUSED(is);
    };
    const DilGenel& g = ogrenciEditDil();
    BottomDialogSecenek s;
    // A row's position is the action number in the switch above: 0 check, 1 create, 2 password, 3
    // invitation. Moving a row means moving its case too.
    const std::pair<QIcon, QString> satirlar[] = {{Ikonlar::onayDairesi(), g.hesabiKontrolEt()},
                                                  {Ikonlar::sembol(QStringLiteral("+")), g.hesapOlustur()},
                                                  {Ikonlar::sembol(QStringLiteral("⚿")), g.sifreGuncelle()},
                                                  {Ikonlar::sembol(QStringLiteral("⤴")), g.uygulamayiPaylas()}};
    for (int i = 0; i < 4; ++i) {
        BottomDialogItem b;
        b.icon = satirlar[i].first;
        b.baslik = satirlar[i].second;
        b.eylem = [calistir, i] { calistir(i); };
        s.itemListe << b;
    }
    auto t = BottomDialog::goster(g.itemIslemleri(g.hesap()), s);
    co_await t;
}

QCoro::Task<void> OgrenciEditController::onOkulEkle()
{
    QPointer<OgrenciEditController> self(this);
    auto t = Navigasyon::instance().pushBekle(OkulEditController::rota);
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // The pointer form of any_cast gives null instead of throwing when the result is empty or of
    // another type.
    const auto* eklenen = std::any_cast<std::vector<OkulEntity>>(&sonuc);
    if (!eklenen || eklenen->empty())
        co_return;
    std::vector<OkulEntity> liste = okullar.liste();
    for (const OkulEntity& o : *eklenen)
        liste.push_back(o.getKopya());
    // New schools were appended, so the list is sorted again before ata replaces it whole. The
    // selection stays as it was; an added school is not picked automatically.
    std::stable_sort(liste.begin(), liste.end(), [](const OkulEntity& x, const OkulEntity& y) { return x.c < y.c; });
    okullar.ata(std::move(liste));
}

// Uses the number in the edited student, saved or not, and copies it before waiting because the
// pointer from telefonAlani may not outlive the wait. A `tur` other than 0 or 1 goes to WhatsApp.
QCoro::Task<bool> OgrenciEditController::iletisim(Alan telefon, int tur)
{
    const std::optional<QString>* alan = telefonAlani(telefon);
    const std::optional<QString> numara = alan ? *alan : std::nullopt;
    switch (tur) {
    case 0: { auto t = InternetHelper::telefonAramasi(numara); co_return co_await t; }
    case 1: { auto t = InternetHelper::smsGondermeEkrani(QString(), numara); co_return co_await t; }
    default: { auto t = InternetHelper::whatsappGondermeEkrani(QString(), numara); co_return co_await t; }
    }
}
