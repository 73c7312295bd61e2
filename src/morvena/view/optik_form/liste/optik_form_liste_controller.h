#pragma once

#include "morvena/view/optik_form/liste/form_klasor_controller.h"
#include "morvena/view/optik_form/liste/optik_form_ogretici.h"

#include <QString>

#include <memory>
#include <vector>

// Its presence opens the list to pick one form.
struct OptikFormListeControllerArgument {
    bool isTekilSec = true;
};

// The optical-form list: every stored and built-in form in its folders, and everything done to a
// form from here (add in either editor, create the built-in forms, edit, clone, delete, move,
// preview, print onto students, share and import designs). In pick mode a form row answers the
// caller with its form.
class OptikFormListeController : public FormKlasorController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OptikFormListeEkran");
    static inline const QString dersListeRota = QStringLiteral("DersListeEkran");
    static inline const QString desenListeRota = QStringLiteral("DesenListeEkran");

    OptikFormListeController();

    OptikFormOgretici ogretici;
    const QString itemAd;
    const QString itemlerAd;
    Gozlenebilir<bool> isTekilSec{false};

    // Opens the list to pick a form; nothing when it is left without one.
    static QCoro::Task<std::shared_ptr<OptikFormEntity>> tekilSec();

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> onItemTiklandi(Oge item);
    QCoro::Task<void> onItemUzunTiklandi(Oge item);
    void secimModunuDegistir() override;
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> ekleDialog();
    // The hint before the quick editor; false when the user declines.
    static QCoro::Task<bool> hizliEkelemeUyari();
    static QString yardimVideosu();
    QCoro::Task<void> standartFormlariOlustur();
    QCoro::Task<void> sayisalFormlariOlustur();
    QCoro::Task<void> osymformlariOlustur();
    QCoro::Task<void> burslulukFormlariOlustur();
    QCoro::Task<void> ozelSoruluFormlariOlustur(int soruSayisi);
    QCoro::Task<void> itemDialog(Oge item);
    QCoro::Task<void> onHizliGuncelleEkran(std::shared_ptr<OptikFormEntity> form);
    QCoro::Task<void> onGelismisGuncelleEkran(std::shared_ptr<OptikFormEntity> form);
    static QCoro::Task<bool> sistemFormuGuncellemeUyari();
    QCoro::Task<void> klonla(std::shared_ptr<OptikFormEntity> form);
    QCoro::Task<void> tasarimiIceAktar();
    QCoro::Task<void> tasarimiPaylas(std::shared_ptr<OptikFormEntity> form);
    QCoro::Task<void> onizlemeAc(std::shared_ptr<OptikFormEntity> form);
    QCoro::Task<void> ogrencileriYazAc(std::shared_ptr<OptikFormEntity> form);
    QCoro::Task<void> onSil(Oge item);
    QCoro::Task<void> onSilToplu(std::vector<Oge> itemlar);
    QCoro::Task<void> onKlasorGuncelleEkrani(Oge item);
    QCoro::Task<void> klasorListesiAc();
    QCoro::Task<void> ayarDialog();
    // The leading button: leaves search, pick mode without a form, selection mode, or the screen.
    void geri();

    QString ekranBasligi() const;
    static bool isSistemFormu(const OptikFormEntity& form) { return form.a < 1000; }

protected:
    void onClose() override;

private:
    void secVeKapat(const Oge& item);
    QCoro::Task<void> olustur(std::function<QCoro::Task<void>()> is);
    // An editor's answer: nothing reloads, a list of forms joins the tree, a bool redraws.
    QCoro::Task<void> editorSonucu(std::any sonuc);
    // Opens an editor of the form; a built-in form (or one marked so) is offered as a clone
    // instead, and the quick editor's hint comes first when asked.
    QCoro::Task<void> formuDuzenle(std::shared_ptr<OptikFormEntity> form, QString rota, std::any argument,
                                   bool hizliUyariyla);
    void tumunuTemizle();
};
