#pragma once

// Registers the print settings, the print-students screen and the preview with the navigator.
namespace DisariAktarRotalari {
void kaydet();
}
