#pragma once

#include <QString>
#include <QTemporaryDir>

// A settings environment for tests: the record boxes in a new temporary folder and the app-wide
// settings object initialised with the plain themes. The destructor closes the boxes and resets
// the settings object, so every test starts from a new installation.
class TestAyarOrtami {
public:
    TestAyarOrtami();
    ~TestAyarOrtami();
    TestAyarOrtami(const TestAyarOrtami&) = delete;
    TestAyarOrtami& operator=(const TestAyarOrtami&) = delete;

    // Closes and reopens the store and the settings object, as a restarted program would.
    void yenidenBaslat();
    QString klasor() const { return _klasor.path(); }

private:
    void baslat();
    QTemporaryDir _klasor;
};
