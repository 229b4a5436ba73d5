#pragma once

#include "device/SystemLanguage.h"

// The device's language as the platform reports it. Afrikaans doubles as the language of
// translation columns whose header names no known language.
using DeviceLanguage = SystemLanguage;
