// The account form screens: each lays out its fields over its controller.
#include "arayuz/view/kullanici/kullanici_giris_ekran.h"
#include "arayuz/view/kullanici/kullanici_guncelle_ekran.h"
#include "arayuz/view/kullanici/kullanici_hesap_olustur_ekran.h"
#include "arayuz/view/kullanici/kullanici_sifre_guncelle_ekran.h"
#include "arayuz/view/kullanici/kullanici_sifremi_unuttum_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/view/kullanici/kullanici_form_widget.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
#include "arayuz/widget/kucuk_kontroller.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace {
const DilGenel& kullaniciFormDil() { return DilGenel::inst(); }
QString kelime(const QString& s) { return StringExtension::kelimelerinIlkHarfiniBuyut(s); }

// Starts a controller's coroutine from a click and drops its answer. The generic empty lambda fits
// Task<void>, which hands over nothing, as well as Task<bool>. `baglam` is the context object, so
// the callback is not called once the screen is gone.
template <class T>
void calistir(QObject* baglam, QCoro::Task<T> t)
{
    QCoro::connect(std::move(t), baglam, [](auto&&...) {});
}

// The two links side by side. Made by the caller before the call in the order shown, since the
// order of making is the order Tab takes (and a call's arguments are made in no set order).
QWidget* linkSatiri(QWidget* ebeveyn, QWidget* bas, QWidget* son)
{
    auto* satir = new QWidget(ebeveyn);
    auto* h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(bas);
    // The stretch takes the spare width, so the links sit at the two ends of the row.
    h->addStretch();
    h->addWidget(son);
    return satir;
}

// A hint to input methods such as an on-screen keyboard; QLineEdit does not filter by it, so other
// characters can still arrive. `alanKutusu` is the box from F::alan, whose line edit is found as a
// child; a box without one is left alone.
void sayisal(QWidget* alanKutusu)
{
    if (auto* e = alanKutusu->findChild<QLineEdit*>())
        e->setInputMethodHints(Qt::ImhDigitsOnly);
}
} // namespace

namespace F = KullaniciFormWidget;
namespace R = KullaniciRotalari;

KullaniciGirisEkran::KullaniciGirisEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership of the controller goes to controllerAta; `_c` only points to it. It has to exist
    // before the fields, since F::alan binds to its members by reference.
    _c = controllerAta(std::make_unique<KullaniciGirisController>());
    auto* c = _c;
    // Made one per statement, so the making order, and with it the Tab order, follows the page:
    // e-mail, password, the two links, then the button in the list below.
    QWidget* email = F::alan(c->email, kullaniciFormDil().email(), this);
    QWidget* sifre = F::alan(c->sifre, kullaniciFormDil().sifre(), this, &c->isSifreGizli);
    QWidget* olustur = F::link(kullaniciFormDil().itemOlustur(kullaniciFormDil().hesap()), this, [] { R::yerineAc(R::hesapOlustur); });
    QWidget* unuttum = F::link(kullaniciFormDil().sifremiUnuttum(), this, [] { R::yerineAc(R::sifremiUnuttum); });
    F::sayfaKur(this, kullaniciFormDil().kullaniciGiris(), kelime(kullaniciFormDil().itemBilgileri(kullaniciFormDil().hesap())),
                {email, sifre, linkSatiri(this, olustur, unuttum),
                 new OvalButon(kullaniciFormDil().girisYap(), [this, c] { calistir(this, c->girisYap()); })},
                c->isBusy);
}

KullaniciHesapOlusturEkran::KullaniciHesapOlusturEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullaniciHesapOlusturController>());
    auto* c = _c;
    QWidget* adSoyad = F::alan(c->adSoyad, kullaniciFormDil().adSoyad(), this);
    QWidget* telefon = F::alan(c->telefon, kullaniciFormDil().telefon(), this);
    sayisal(telefon);
    // Elements of a braced list are evaluated left to right, unlike call arguments, so the fields
    // are made in the order shown. Both password fields get the same isSifreGizli, so either eye
    // button masks or shows the two together.
    QList<QWidget*> alanlar{adSoyad, telefon, F::alan(c->email, kullaniciFormDil().email(), this),
                            F::alan(c->sifre, kullaniciFormDil().sifre(), this, &c->isSifreGizli),
                            F::alan(c->sifreTekrar, kullaniciFormDil().sifreTekrar(), this, &c->isSifreGizli)};
    QWidget* giris = F::link(kullaniciFormDil().girisYap(), this, [] { R::yerineAc(R::giris); });
    QWidget* unuttum = F::link(kullaniciFormDil().sifremiUnuttum(), this, [] { R::yerineAc(R::sifremiUnuttum); });
    // The button is made without a parent here; it gets one when sayfaKur adds it to the layout.
    alanlar << linkSatiri(this, giris, unuttum) << new OvalButon(kullaniciFormDil().olustur(), [this, c] { calistir(this, c->olustur()); });
    F::sayfaKur(this, kelime(kullaniciFormDil().itemOlustur(kullaniciFormDil().hesap())), kelime(kullaniciFormDil().itemBilgileri(kullaniciFormDil().hesap())),
                alanlar, c->isBusy);
}

KullaniciSifremiUnuttumEkran::KullaniciSifremiUnuttumEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullaniciSifremiUnuttumController>());
    auto* c = _c;
    // The page holds both steps. The link asks for a code for the e-mail above it, and the button
    // at the end submits that e-mail with the code and the new password. Both steps use the same
    // isBusy, so the overlay covers the page during either.
    F::sayfaKur(this, kullaniciFormDil().sifremiUnuttum(), kelime(kullaniciFormDil().itemBilgileri(kullaniciFormDil().hesap())),
                {F::alan(c->email, kullaniciFormDil().email(), this),
                 F::link(kullaniciFormDil().itemGonder(kullaniciFormDil().sifirlamaKodu()), this, [this, c] { calistir(this, c->sifirlamaKoduGonder()); }),
                 F::alan(c->kod, kullaniciFormDil().sifirlamaKodu(), this),
                 F::alan(c->sifre, kullaniciFormDil().yeniItem(kullaniciFormDil().sifre()), this, &c->isSifreGizli),
                 F::alan(c->sifreTekrar, kullaniciFormDil().sifreTekrar(), this, &c->isSifreGizli),
                 new OvalButon(kullaniciFormDil().guncelle(), [this, c] { calistir(this, c->sifreSifirla()); })},
                c->isBusy);
}

KullaniciSifreGuncelleEkran::KullaniciSifreGuncelleEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullaniciSifreGuncelleController>());
    auto* c = _c;
    // The button hands the service just the new password; the repeat is compared in the controller
    // and goes no further.
    F::sayfaKur(this, kelime(kullaniciFormDil().itemGuncelle(kullaniciFormDil().sifre())), kullaniciFormDil().itemBilgileri(kullaniciFormDil().sifre()),
                {F::alan(c->sifre, kullaniciFormDil().sifre(), this, &c->isSifreGizli),
                 F::alan(c->sifreTekrar, kullaniciFormDil().sifreTekrar(), this, &c->isSifreGizli),
                 new OvalButon(kullaniciFormDil().guncelle(), [this, c] { calistir(this, c->guncelle()); })},
                c->isBusy);
}

KullaniciGuncelleEkran::KullaniciGuncelleEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullaniciGuncelleController>());
    auto* c = _c;
    // The fields are built empty; the controller fills them when the stored user has been read,
    // and the bindings made by F::alan carry the text into them.
    QWidget* adSoyad = F::alan(c->adSoyad, kullaniciFormDil().adSoyad(), this);
    QWidget* telefon = F::alan(c->telefon, kullaniciFormDil().telefon(), this);
    sayisal(telefon);
    const QString baslik = kelime(kullaniciFormDil().itemBilgileri(kullaniciFormDil().kullanici()));
    F::sayfaKur(this, baslik, baslik,
                {adSoyad, telefon, F::alan(c->email, kullaniciFormDil().email(), this),
                 new OvalButon(kullaniciFormDil().guncelle(), [this, c] { calistir(this, c->guncelle()); })},
                c->isBusy);
}
