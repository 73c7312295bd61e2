/*
 * Keeps one message with its recipients and sorts sent records into six lists by phone and
 * channel. doldur rebuilds the lists from a full set, while gonderimEkle adds one record to what
 * is already there.
 */
#include "morvena/view/mesaj_sablon/gonderim/mesaj_data.h"

// A null kagit is replaced by an empty KagitEntity, so readers need no null test for it;
// ogrenciEntity may stay null.
MesajData::MesajData(std::optional<QString> anneTelefon, std::optional<QString> babaTelefon,
                     std::shared_ptr<KagitEntity> kagit, QString mesaj, std::optional<QString> ogrenciTelefon,
                     std::shared_ptr<OgrenciEntity> ogrenciEntity)
    : kagit(kagit ? std::move(kagit) : std::make_shared<KagitEntity>()),
      ogrenciEntity(std::move(ogrenciEntity)),
      mesaj(std::move(mesaj)),
      anneTelefon(std::move(anneTelefon)),
      babaTelefon(std::move(babaTelefon)),
      ogrenciTelefon(std::move(ogrenciTelefon))
{
}

void MesajData::doldur(const std::vector<SmsGonderimEntity>& kayitlar)
{
    for (auto* l : {&anneSms, &anneWhatsapp, &babaSms, &babaWhatsapp, &ogrenciSms, &ogrenciWhatsapp})
        l->clear();
    for (const SmsGonderimEntity& k : kayitlar)
        gonderimEkle(k);
}

bool MesajData::gonderimEkle(const SmsGonderimEntity& kayit)
{
    if (kayit.e != MesajKanal::sms && kayit.e != MesajKanal::whatsapp)
        return false;
    const bool sms = kayit.e == MesajKanal::sms;
    // A missing phone matches nothing, not even a record whose phone is empty.
    const auto esit = [&kayit](const std::optional<QString>& telefon) { return telefon && *telefon == kayit.d; };
    std::vector<SmsGonderimEntity>* hedef = nullptr;
    if (esit(anneTelefon))
        hedef = sms ? &anneSms : &anneWhatsapp;
    else if (esit(babaTelefon))
        hedef = sms ? &babaSms : &babaWhatsapp;
    else if (esit(ogrenciTelefon))
        hedef = sms ? &ogrenciSms : &ogrenciWhatsapp;
    if (!hedef)
        return false;
    hedef->push_back(kayit);
    return true;
}
