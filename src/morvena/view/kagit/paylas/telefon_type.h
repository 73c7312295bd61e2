#pragma once

// Whose phone a result goes to.
enum class TelefonType { anne, baba, ogrenci };
