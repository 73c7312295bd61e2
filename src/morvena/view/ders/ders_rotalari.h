#pragma once

// Registers the course list and the course editor with the navigator.
namespace DersRotalari {
void kaydet();
}
