#pragma once

// Connects the localisation to the rest of the framework, once at start before the first load:
// the edited translations as the loader's source, the interface locale and the system language,
// the language-list entry for the app-wide settings object, the upload of edited translations
// through the device service, and the named language screens.
void dilServisleriniKur();
