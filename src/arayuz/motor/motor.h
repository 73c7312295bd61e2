#pragma once

// The UI layer every screen is built on. Read this first.
//
// State      Gozlenebilir<T> and GozlenebilirListe<T> hold a controller's state; a view calls
//            bagla(this, fn) to draw once now and again on every change.
// Screens    A screen is a view (EkranBase, a QWidget) that owns its controller (ControllerBase).
//            The controller's steps run once each, in order: onInit with the navigation argument,
//            onReady after the screen's first frame, onClose when the screen leaves. The view only
//            builds and binds widgets; every decision lives in the controller, which tests drive
//            without a window.
// Navigation Navigasyon::instance() keeps the stack of screens by name: kaydet a route, then
//            push / pushBekle (waits for the screen's result) / pop (closes overlays first) /
//            degistir / hepsiniDegistir (releases every controller). baglam() is the current
//            screen, for dialogs.
// Dialogs    DialogSunucu::aktif().goster(istek) is awaited; the program shows Qt dialogs, tests
//            install a SenaryoDialogSunucu with scripted answers.
// Assets     VarlikPaketi::metin / bayt read shipped files under the asset folder.
// Platform   PlatformKanal::cagir(kanal, metot, argumanlar) reaches the runner's plugins on the
//            channels of kanal_adlari.h; tests replace the carrier with a double.
// Async      Flows are QCoro::Task<T> coroutines; nothing on the UI thread waits on the network.
//            Anything touched after a co_await is guarded by a QPointer.

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/platform_kanal.h"
#include "arayuz/motor/varlik_paketi.h"
