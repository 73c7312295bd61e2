#pragma once

// The help service: sharing the application, the engagement prompts of the first week, the
// rating dialog and the store update check.

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

// The result of a store version check.
struct AppCheckerResult {
    QString currentVersion;
    std::optional<QString> newVersion;
    QString appUrl;
    QString errorMessage;

    bool canUpdate() const;
    // True when b is the higher version.
    static bool _shouldUpdate(const QString& a, const QString& b);
    QString toString() const;
};

class AppVersionChecker {
public:
    // No store is asked on the desktop: the installed version with no store version.
    static QCoro::Task<AppCheckerResult> checkUpdate();
};

// Five amber stars, one at the start; arrows and a tap change the count.
class PuanlamaWidget : public QWidget {
    Q_OBJECT
public:
    explicit PuanlamaWidget(QWidget* ebeveyn = nullptr);
    int puan() const { return _puan; }
    void setPuan(int puan);

signals:
    void puanDegisti(int puan);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QSize sizeHint() const override { return {5 * 44, 44}; }

private:
    int _puan = 1;
};

class YardimServis {
public:
    static YardimServis& inst();

    QCoro::Task<void> uygulamayiPaylas();
    // The text sharing sends: each store page the application has, after a blank line.
    static QString paylasimMetni();
    QCoro::Task<void> oneriVeTalepleriSor();
    QCoro::Task<void> magazaPuanlamaEkraninaGit();
    QCoro::Task<void> guncellemeKontrol();
    // What the rating dialog's submit does with the stars; true when it acted.
    QCoro::Task<bool> puanVerildi(double puan);

    QCoro::Task<bool> _isPuanlamaDialogTalepEdilebilir();
    QCoro::Task<void> _puanlamaDialogGoster();

    // Back to the state of a new process (tests).
    void _sifirla() { _soruldu = false; }

private:
    YardimServis() = default;
    bool _soruldu = false;
};
