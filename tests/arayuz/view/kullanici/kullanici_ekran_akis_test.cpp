// The account screens driven through their widgets, as a user would, against the stand-in.
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_ekran.h"
#include "destek/kosul_bekle.h"
#include "arayuz/view/kullanici/qr_kod_widget.h"

#include "arayuz/io/sifreleme/sifreleme.h"

#include "kullanici_test_ortami.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace {

const QString akisEposta = QStringLiteral("ogretmen@okul.com");
namespace R = KullaniciRotalari;

class KullaniciEkranAkisTest : public KullaniciTestOrtami {
protected:
    EkranBase* ust() { return Navigasyon::instance().mevcut(); }
    // Finds a field by its placeholder on the top screen, so the same label can be used on
    // different screens; null when there is none.
    QLineEdit* alan(const QString& etiket)
    {
        for (auto* e : ust()->findChildren<QLineEdit*>())
            if (e->placeholderText() == etiket)
                return e;
        return nullptr;
    }
    // setText alone does not emit textEdited, which Qt keeps for edits by the user, so it is
    // emitted by hand. A missing field ends just this helper, not the calling test.
    void yaz(const QString& etiket, const QString& metin)
    {
        QLineEdit* e = alan(etiket);
        ASSERT_TRUE(e) << etiket.toStdString();
        e->setText(metin);
        emit e->textEdited(metin);
    }
    // The message under the field.
    QString hata(const QString& etiket)
    {
        // Relies on the field's parent holding its message label as the first QLabel found. A
        // hidden label counts as no message, whatever text it still has.
        QLineEdit* e = alan(etiket);
        auto* l = e ? e->parentWidget()->findChild<QLabel*>() : nullptr;
        return l && !l->isHidden() ? l->text() : QString();
    }
    // Clicks the first button with this text; when none matches, the test is marked as failed but
    // runs on.
    void bas(const QString& yazi)
    {
        for (auto* b : ust()->findChildren<QPushButton*>())
            if (b->text() == yazi) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << yazi.toStdString();
    }
    // Runs the loop until the condition holds or the time is up.
    static bool bekle(const std::function<bool()>& kosul, int ms = 5000) { return kosulGerceklesene(kosul, ms); }
};

} // namespace

TEST_F(KullaniciEkranAkisTest, GateShowsANewCodePerTapAndSignsInWhenGranted)
{
    hesapAc(akisEposta);
    // Signs out on this side alone: stored users, session store and the service's memory. The
    // account stays on the test service, so it can be used again below.
    yerel->kullanicilar.clear();
    OturumDeposu::inst().sifirla();
    KullaniciServis::inst()._bellegiSifirla();
    // Short enough for the first wait to run out well inside the 5000 ms that bekle allows.
    servis->setQrBeklemeMs(300);

    Navigasyon::instance().hepsiniDegistir(R::webOturumAcma);
    auto* e = qobject_cast<KullaniciWebOturumAcmaEkran*>(ust());
    ASSERT_TRUE(e);
    e->resize(900, 600);
    e->show();
    auto* ortu = e->findChild<QWidget*>(QStringLiteral("kodOrtusu"));
    auto* qr = e->findChild<QrKodWidget*>();
    // Sends the release straight to the cover, so no press and no real pointer position are
    // needed.
    auto dokun = [ortu] {
        QMouseEvent olay(QEvent::MouseButtonRelease, QPointF(150, 150), QPointF(150, 150), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(ortu, &olay);
    };

    // First tap: the wait times out on the stand-in (no phone), the cover returns.
    dokun();
    ASSERT_TRUE(bekle([&] { return servis->talepler(4, 7).size() == 1; }));
    EXPECT_TRUE(ortu->isHidden());
    const QString ilk = qr->metin();
    ASSERT_TRUE(bekle([&] { return !ortu->isHidden() && !e->c()->isBusy(); }));

    // Second tap: a new code, granted by the phone.
    servis->setQrBeklemeMs(10000);
    dokun();
    ASSERT_TRUE(bekle([&] { return servis->talepler(4, 7).size() == 2; }));
    EXPECT_NE(qr->metin(), ilk);
    // The service receives the plain code in field "e", while the QR text shown is its cipher
    // text; deciphering the latter has to give the former.
    const QString kod = QString::fromStdString(
        nlohmann::ordered_json::parse(*servis->talepler(4, 7).back().d)["e"].get<std::string>());
    EXPECT_EQ(Sifreleme::sifreCozAES(qr->metin()), kod);
    // The request is recorded before this point, but the grant needs the code to be waiting, so
    // both are checked in turn.
    ASSERT_TRUE(bekle([&] { return servis->qrBekliyor(kod); }));
    ASSERT_TRUE(servis->qrOnayla(kod, akisEposta));
    ASSERT_TRUE(bekle([&] { return karsilama == 1; }));
    EXPECT_TRUE(kullanici().isGecerli());
    EXPECT_EQ(ustRota(), QStringLiteral("EkranBase"));   // the welcome screen replaced the stack
}

TEST_F(KullaniciEkranAkisTest, CreateAccountThenSignInThroughTheForms)
{
    Navigasyon::instance().push(R::hesapOlustur);
    yaz(dil().adSoyad(), QString(41, 'a'));
    EXPECT_EQ(hata(dil().adSoyad()), dil().enFazlaAdetKarakterOlabilir(40));
    yaz(dil().adSoyad(), QStringLiteral("Ayşe Öğretmen"));
    EXPECT_EQ(hata(dil().adSoyad()), QString());
    // 42 letters and the 9 characters of "@okul.com" make 51, one over the limit, so the length
    // message shows for an otherwise well-formed address.
    yaz(dil().email(), QString(42, 'a') + QStringLiteral("@okul.com"));
    EXPECT_EQ(hata(dil().email()), dil().enFazlaAdetKarakterOlabilir(50));
    yaz(dil().email(), QStringLiteral("ogretmen"));
    EXPECT_EQ(hata(dil().email()), dil().emailAdresiGecerliDegil());
    yaz(dil().email(), akisEposta);
    yaz(dil().telefon(), QStringLiteral("5551112233"));
    yaz(dil().sifre(), QStringLiteral("gizli123"));
    yaz(dil().sifreTekrar(), QStringLiteral("gizli123"));
    bas(dil().olustur());
    ASSERT_TRUE(bekle([&] { return Navigasyon::instance().derinlik() == 1; }));
    EXPECT_TRUE(kullanici().isGecerli());

    // Signed out locally, then in again with the password.
    yerel->kullanicilar.clear();
    OturumDeposu::inst().sifirla();
    KullaniciServis::inst()._bellegiSifirla();
    Navigasyon::instance().push(R::giris);
    bas(dil().girisYap());
    // Lets work queued by the click run before the message is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(hata(dil().email()), dil().bosBirakmayiniz());
    yaz(dil().email(), akisEposta);
    yaz(dil().sifre(), QStringLiteral("gizli123"));
    bas(dil().girisYap());
    // The creation went through the welcome screen once already; the sign-in does it again.
    ASSERT_TRUE(bekle([&] { return karsilama == 2; }));
    EXPECT_TRUE(kullanici().isGecerli());
}

TEST_F(KullaniciEkranAkisTest, ForgottenPasswordThroughTheForm)
{
    hesapAc(akisEposta);
    yerel->kullanicilar.clear();
    OturumDeposu::inst().sifirla();
    KullaniciServis::inst()._bellegiSifirla();
    Navigasyon::instance().push(R::sifremiUnuttum);
    yaz(dil().email(), akisEposta);
    bas(dil().itemGonder(dil().sifirlamaKodu()));
    // The code is taken from the test service in place of the mail, and exists there once the
    // request has been handled.
    ASSERT_TRUE(bekle([&] { return !servis->sifirlamaKodu(akisEposta).isEmpty(); }));
    yaz(dil().sifirlamaKodu(), servis->sifirlamaKodu(akisEposta));
    yaz(dil().yeniItem(dil().sifre()), QStringLiteral("yenisifre1"));
    yaz(dil().sifreTekrar(), QStringLiteral("yenisifre1"));
    bas(dil().guncelle());
    ASSERT_TRUE(bekle([&] { return ustRota() == QStringLiteral("KullaniciGirisEkran"); }));
    // Signing in through the service proves that the new password was stored there, not just
    // accepted by the form.
    auto g = KullaniciServis::inst().girisYap(akisEposta, QStringLiteral("yenisifre1"));
    EXPECT_TRUE(QCoro::waitFor(g)) << kayit.gosterilenler().join(QLatin1Char('|')).toStdString();
}
