# Two commands do all the set-up: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# The application keeps its folders here under `make run`, away from the user's own.
RUN_HOME ?= $(CURDIR)/$(BUILD)/run-home
# Libraries and test programs build in batches of eight sources (cmake/Morvena.cmake): about half
# the compile time with an empty compiler cache, and the batch files name their sources by paths
# under the source root, so a clone in any folder hits the cache. `make test UNITY=OFF` compiles every file on its own.
UNITY ?= ON
# With CI set (as CI services set it), a compiler warning fails the build; otherwise it only warns.
WERROR := $(if $(CI),ON,OFF)
CMAKE_AYARLARI := -DMORVENA_UNITY_BUILD=$(UNITY) -DMORVENA_WERROR=$(WERROR)

.PHONY: all deps configure build run test bench clean install FORCE

all: build

deps:
	@scripts/install-deps

# The options of the last configure, rewritten only when they change: a change configures again.
$(BUILD)/ayarlar: FORCE
	@mkdir -p $(BUILD)
	@echo '$(CMAKE_AYARLARI)' | cmp -s - $@ || echo '$(CMAKE_AYARLARI)' > $@

$(BUILD)/build.ninja: CMakeLists.txt $(BUILD)/ayarlar | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_AYARLARI)
	@touch $@

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The application talks to the local stand-in of the maker's service and to one fake of both SMS
# providers, started here on 127.0.0.1 and stopped when the application ends; it trusts their
# certificate through its setting.
run: build
	mkdir -p $(RUN_HOME)
	rm -f $(RUN_HOME)/servis.port $(RUN_HOME)/sms.port
	$(BUILD)/out/morvena_servis --ornek --port 0 --veritabani $(RUN_HOME)/morvena_servis.db \
	  --sertifika $(BUILD)/out/servis/servis.crt --anahtar $(BUILD)/out/servis/servis.key \
	  --port-dosyasi $(RUN_HOME)/servis.port & servis=$$!; \
	$(BUILD)/out/sms_saglayici --port 0 --sertifika $(BUILD)/out/servis/servis.crt \
	  --anahtar $(BUILD)/out/servis/servis.key --port-dosyasi $(RUN_HOME)/sms.port & sms=$$!; \
	trap 'kill $$servis $$sms 2>/dev/null' EXIT; \
	for i in $$(seq 50); do [ -s $(RUN_HOME)/servis.port ] && [ -s $(RUN_HOME)/sms.port ] && break; sleep 0.1; done; \
	MORVENA_SERVIS_HOST=127.0.0.1:$$(cat $(RUN_HOME)/servis.port) \
	MORVENA_GUVEN_SMS_ADRES=https://127.0.0.1:$$(cat $(RUN_HOME)/sms.port) \
	MORVENA_VATAN_SMS_ADRES=https://127.0.0.1:$$(cat $(RUN_HOME)/sms.port) \
	MORVENA_SERVIS_SERTIFIKA=$(CURDIR)/$(BUILD)/out/servis/servis.crt \
	XDG_DATA_HOME=$(RUN_HOME)/data XDG_CONFIG_HOME=$(RUN_HOME)/config HOME=$(RUN_HOME) $(BUILD)/out/morvena

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Installs under PREFIX (default /usr/local; DESTDIR stages a package): the program, a desktop
# entry, its icon and the file types of key and design files.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	$(BUILD)/bench/esitleme_bench
	$(BUILD)/bench/esitleme_degisiklik_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/baslangic_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/liste_bench
	$(BUILD)/bench/ayar_bench
	$(BUILD)/bench/tablo_bench
	$(BUILD)/bench/kagit_bench
	$(BUILD)/bench/kagit_servis_bench
	$(BUILD)/bench/kagit_kaydet_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/dokuman_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/zip_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/rapor_ekran_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/yedek_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/form_resim_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kagit_boyama_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/form_yazdir_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/font_bench
	$(BUILD)/bench/ogretici_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/puanlama_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/ogrenci_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/sinav_liste_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/ogrenci_excel_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/net_rapor_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/ders_sonuclari_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kagit_disa_aktar_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kagit_liste_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kagit_liste_ekran_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/cevap_ekran_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/eokul_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kazanim_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kazanim_analiz_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/istatistik_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/karsilastirma_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kopya_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/sinav_analiz_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/mesaj_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/sms_onizleme_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/online_sinav_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/girmeyen_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/madde_analiz_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/karne_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/gelisim_pdf_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/destek_bench
	$(BUILD)/bench/dusman_bench

clean:
	rm -rf $(BUILD)
