#pragma once

#include <string>
#include <typeinfo>

// The readable name of a type ("World", "SettingGroup<ShadowSetting>") for log lines.
std::string TypeName(const std::type_info& type);
