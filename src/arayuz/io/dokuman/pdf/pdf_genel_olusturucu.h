#pragma once

#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"

// Writes any report: each table (title, table, summary) from a new page, then each chart image
// on a page of its own.
class PdfGenelOlusturucu : public PdfOlusturucuBase {
public:
    explicit PdfGenelOlusturucu(DokumanData data);

    QList<PdfBlok> icerik() override;

    DokumanData data;

private:
    PdfBlok _getGrafik(const QByteArray& resim);
};
