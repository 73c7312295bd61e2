#pragma once

namespace MesajSablonRotalari {
// Registers the template list and the template editor.
void kaydet();
}
