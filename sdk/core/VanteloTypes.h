#pragma once
// Small types of the SDK's centre: advert banner settings, the store, screen orientation, the
// permission answer and the Android permission names.

#include <string>
#include <string_view>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Base::SDK {

// NULL_ carries an underscore because NULL is the C library's macro; it is sent as "NULL".
enum class BannerPosition { NULL_ = 0, TOP = 1, BOTTOM = 2 };
enum class BannerAdSize {
    NULL_ = 0,
    BANNER = 1,
    LEADERBOARD = 2,
    FULL_BANNER = 3,
    LARGE_BANNER = 4,
    SMART_BANNER = 5,
    MEDIUM_RECTANGLE = 6
};
enum class enumAndroidStore { GooglePlay = 0, Amazon = 1 };
enum class PrefabOrientation { Landscape = 0, Portrait = 1 };

// Member names, as the native side receives enums.
std::string_view MemberName(BannerPosition value);
std::string_view MemberName(BannerAdSize value);
std::string_view MemberName(enumAndroidStore value);

// The "PermissionResponse" payload.
struct PermissionResponse {
    std::string permission;
    bool granted = false;
    bool permanentlyDenied = false;
};
VANTELO_JSON_RECORD(PermissionResponse, permission, granted, permanentlyDenied)

// The Android permission names that RequestDangerousPermission accepts.
struct Permissions {
    static constexpr const char* READ_CALENDAR = "android.permission.READ_CALENDAR";
    static constexpr const char* WRITE_CALENDAR = "android.permission.WRITE_CALENDAR";
    static constexpr const char* CAMERA = "android.permission.CAMERA";
    static constexpr const char* READ_CONTACTS = "android.permission.READ_CONTACTS";
    static constexpr const char* WRITE_CONTACTS = "android.permission.WRITE_CONTACTS";
    static constexpr const char* GET_ACCOUNTS = "android.permission.GET_ACCOUNTS";
    static constexpr const char* ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";
    static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr const char* CALL_PHONE = "android.permission.CALL_PHONE";
    static constexpr const char* SEND_SMS = "android.permission.SEND_SMS";
    static constexpr const char* RECEIVE_SMS = "android.permission.RECEIVE_SMS";
    static constexpr const char* READ_SMS = "android.permission.READ_SMS";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
};

// Log message types of the crash reporter; only Exception is reported.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

}  // namespace VanteloSDK::Base::SDK
