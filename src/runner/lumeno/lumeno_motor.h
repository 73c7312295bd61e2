#pragma once

#include "arayuz/motor/lumeno_abi.h"
#include "runner/lumeno/kanal_kayit.h"
#include "runner/lumeno/lumeno_proje.h"

#include <QLibrary>
#include <QObject>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QWidget;

// The engine: loads the application library of the project, runs its entry point on the view,
// and carries platform-channel messages from the application to the plugins' handlers.
class LumenoMotor : public QObject, public EklentiKayitci {
    Q_OBJECT
public:
    explicit LumenoMotor(LumenoProje proje);
    ~LumenoMotor() override;

    // Whether the application library and its entry point were found.
    bool yuklendi() const { return _giris != nullptr; }
    QString hata() const { return _hata; }

    KanalKaydedici& registrar(const std::string& eklentiAdi) override;
    std::vector<std::string> kayitliEklentiler() const { return _eklentiSirasi; }
    bool kanalVar(const std::string& kanal) const { return _kanallar.count(kanal) > 0; }

    // Runs the application's entry point with `gorunum` as the view; answers its result.
    int calistir(QWidget* gorunum);

    // Top-level window messages reach the engine first; true when it handled one.
    bool pencereMesaji(QEvent* olay);
    void sistemFontlariniYenidenYukle();
    int fontYuklemeSayisi() const { return _fontYukleme; }

    // One message on a channel, as the application sends it; answered exactly once.
    void mesajIsle(const std::string& kanal, const std::string& mesaj, std::function<void(std::string)> cevap);

signals:
    void fontlarYenidenYuklendi();

private:
    class Kaydedici;
    static void kanalGonder(void* motor, const char* kanal, const char* veri, size_t uzunluk,
                            LumenoCevapFn cevap, void* cevapBaglam);

    LumenoProje _proje;
    QLibrary _kutuphane;
    LumenoGirisFn _giris = nullptr;
    QString _hata;
    std::map<std::string, KanalIsleyici> _kanallar;
    std::map<std::string, std::unique_ptr<Kaydedici>> _kaydediciler;
    std::vector<std::string> _eklentiSirasi;
    int _fontYukleme = 0;

    // Kept for the life of the engine: the entry point may hold on to these texts.
    std::string _varlik, _icu;
    std::vector<const char*> _argIsaretleri;
    LumenoMotorArayuz _arayuz{};
};
