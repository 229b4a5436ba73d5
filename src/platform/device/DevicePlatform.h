#pragma once

// The kind of device the game runs on; a Linux desktop is Desktop.
enum class DevicePlatform { Android, IPhone, Desktop };
