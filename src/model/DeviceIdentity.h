#pragma once

/** How the device signs its files and names its folders. */
namespace vyr::DeviceIdentity
{

inline constexpr int id = 1;
inline constexpr int code = 255;
inline constexpr auto name = "Vorda";
inline constexpr auto firmwareVersion = "4.0";

inline constexpr auto presetExtension = "kvvrd";
inline constexpr auto backupExtension = "kvvrd_Backup";

} // namespace vyr::DeviceIdentity
