#pragma once

// Registers the export-layout list and editor with the navigator.
namespace YerlesimRotalari {
void kaydet();
}
