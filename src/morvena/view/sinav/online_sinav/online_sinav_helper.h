#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class KagitServis;

// The online actions of one exam through the sibling app: assigning it to students with accounts,
// publishing its results, sending its students a notice, and scoring the papers that reached an
// online exam without counts. The exam is the caller's record and is changed in place. One helper
// serves one action and is then dropped; the notice flow it starts owns what it needs.
class OnlineSinavHelper {
public:
    using SinavPtr = std::shared_ptr<SinavEntity>;

    explicit OnlineSinavHelper(SinavPtr sinav);
    ~OnlineSinavHelper();

    SinavPtr sinav;
    // The exam's links (c the account, d the exam), filled by the check step.
    std::vector<SinavOgrenciEntity> ogrenciler;
    std::shared_ptr<KagitServis> kagitServis;

    // Assigns the exam to the accounts of the selection (entries with account 0 are ignored).
    QCoro::Task<void> online(std::vector<SinavOgrenciEntity> secilenOgrenciler);
    QCoro::Task<void> paylas();
    // Returns once the notice flow has started; the picker and the dialog are not waited for.
    QCoro::Task<void> mesajGonder();
    // Scores again every paper of each online exam that holds a paper without counted answers.
    static QCoro::Task<void> sinavPuanlariniHesapla(std::vector<SinavPtr> sinavlar);

    QCoro::Task<bool> _isMumkun(std::optional<std::vector<SinavOgrenciEntity>> secilenOgrenciler = std::nullopt);
    QCoro::Task<bool> _sinavGuncelle();
    // The writes of the store step: the exam, then its keys, papers and results stamped again.
    bool _kayitlariYenile();
    // The picker, the message and the sending. Static: it may outlive the helper.
    static QCoro::Task<void> _bildirimGonder(SinavPtr sinav, std::vector<SinavOgrenciEntity> ogrenciler,
                                             bool isOpsiyonel, QString metin);
    // The typed message; nothing when the notice is not to be sent.
    static QCoro::Task<std::optional<QString>> _getBildirimMesaji(bool isOpsiyonel);

    // The notice texts of the three actions.
    static QString gorevMetni(const SinavEntity& sinav);
    static QString sonucMetni(const SinavEntity& sinav);
    static QString sinavSatiri(const SinavEntity& sinav);
};
