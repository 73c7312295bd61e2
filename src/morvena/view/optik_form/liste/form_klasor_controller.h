#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/liste/form_item.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The tree layer of the form list: builds the two-level tree of forms and folders from the
// stored forms, folders and memberships, sorts it by the optical-form settings, collects the
// selection and moves forms into and out of folders.
class FormKlasorController : public ListeControllerBase<FormItem> {
    Q_OBJECT
public:
    using FormListe = std::vector<std::shared_ptr<OptikFormEntity>>;
    // How a move asks for the folder; the folder list's pick mode unless replaced.
    using KlasorSecici = std::function<QCoro::Task<std::shared_ptr<FormKlasorEntity>>()>;
    static KlasorSecici& klasorSecici();

    std::vector<FormKlasorEntity> klasorler;
    std::vector<FormKlasorItemEntity> klasorItemlar;
    std::vector<Oge> ustSeviye;
    // Renewed after each change of a setting, so the views follow.
    Gozlenebilir<optik_form::Ayar> ayar;
    // Something was stored during this visit of the screen.
    bool veriDegisti = false;

    QCoro::Task<void> init();
    // Without a list, every form (stored, then built-in). In append mode the given forms join the
    // tree as it stands, and an empty list changes nothing.
    QCoro::Task<void> formlariListele(std::optional<FormListe> optikformListe = std::nullopt, bool isUzerineEkle = false);
    Oge _getFormItem(int64_t klasorUid) const;
    QCoro::Task<void> sirala();
    // The shown nodes that are selected, each followed by its selected forms.
    std::vector<Oge> secilenler() const override;
    QCoro::Task<void> klasoreEkle(Oge item);
    QCoro::Task<void> klasordenKaldir(Oge item);

    // Below zero when x goes before y in ascending order.
    static int karsilastir(const FormItem& x, const FormItem& y, int tur);
    static void siralaListe(std::vector<Oge>& liste, int tur, bool isArtan);

protected:
    // Takes the node out of the tree and off the screen; its folder node goes once empty.
    QCoro::Task<void> agactanCikar(const Oge& item);
    void olayVeriDegisti();
};
