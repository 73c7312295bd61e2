#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class Dil;
class DilGenel;

// One page of the images PDF: a paper and its sheet picture, when it has one.
struct KagitDisariAktarData {
    KagitEntity kagit;
    std::optional<QByteArray> resim;
};

// The images PDF of the paper export: a page per paper, its caption (student and totals) in red
// above its sheet picture fitted into 12.6 x 17.82 cm.
class ResimOlarakDisariAktarPdfOlusturucu : public PdfOlusturucuBase {
public:
    static constexpr uint32_t yaziRengi = 0xFFF44336;

    ResimOlarakDisariAktarPdfOlusturucu(std::optional<QByteArray> fontData, std::vector<KagitDisariAktarData> sayfalar,
                                        int basamakAded, const QString& sinavAdi);

    QList<PdfBlok> icerik() override;
    // The caption of one paper, groups and items in reverse order right to left.
    QString getBaslik(const KagitEntity& kagit) const;

    const DilGenel& dilGenel;
    const Dil& dil;
    std::vector<KagitDisariAktarData> sayfalar;
    int basamakAded;
};
