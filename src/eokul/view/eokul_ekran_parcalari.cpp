/*
 * Builds the common head of an e-Okul screen: a white title label and a column that starts with
 * the app bar.
 */
#include "eokul/view/eokul_ekran_parcalari.h"

#include <QLabel>
#include <QVBoxLayout>

namespace eokul {

QLabel* eokulBarBasligi(const QString& metin)
{
    auto* baslik = new QLabel(metin);
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    return baslik;
}

QVBoxLayout* eokulBarliSutun(QWidget* ekran, QWidget* baslik, AppBarOzel::Secenek secenek)
{
    // Passing the screen installs the column as its layout, so the screen must not have one yet.
    auto* sutun = new QVBoxLayout(ekran);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, std::move(secenek), ekran));
    return sutun;
}

} // namespace eokul
