#pragma once

#include "arayuz/widget/rapor/font/font_servis.h"
