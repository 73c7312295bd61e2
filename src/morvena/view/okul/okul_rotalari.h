#pragma once

// Registers the school list and the school editor with the navigator.
namespace OkulRotalari {
void kaydet();
}
