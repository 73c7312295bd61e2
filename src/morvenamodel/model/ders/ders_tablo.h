#pragma once

#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <optional>

class Veritabani;

class DersTablo : public virtual AnaTabloBase<DersEntity> {
public:
    // Moves every reference to one course over to another (merging courses).
    virtual bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) = 0;
};

// The course id change over the tables that name a course: answer-key entries, form fields,
// exam-question outcome links and results, in one transaction.
template <class Base>
class DersTabloMixin : public Base, public virtual DersTablo {
public:
    template <class... A>
    DersTabloMixin(Veritabani& veritabani, A&&... argumanlar)
        : Base(std::forward<A>(argumanlar)...), _veritabani(veritabani)
    {
    }
    bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) override;

protected:
    Veritabani& _veritabani;
};

class DesenTablo : public virtual AnaTabloBase<DesenEntity> {};

class KazanimTablo : public virtual AnaTabloBase<KazanimEntity> {
public:
    virtual std::optional<KazanimEntity> getirFromAd(const QString& metin) = 0;
};

class KazanimGrupTablo : public virtual AnaTabloBase<KazanimGrupEntity> {
public:
    virtual std::optional<KazanimGrupEntity> getirFromAd(const QString& ad) = 0;
};
