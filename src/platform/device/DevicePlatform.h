#pragma once

namespace dizor {

// The kind of device the game runs on; a Linux desktop is Desktop.
enum class DevicePlatform { Android, IPhone, Desktop };

}  // namespace dizor
