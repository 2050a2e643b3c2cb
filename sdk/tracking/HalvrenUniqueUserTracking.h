#pragma once
// HalvrenUniqueUserTracking: one ping per app start telling the publisher's user-tracking
// service that this user of the product is active. It needs only the engine's web requests.
//
//   StartCoroutine(HalvrenUniqueUserTracking::TrackUser(deviceUniqueId));
//
// Design decisions
// - TrackUser is a routine: nothing is sent until it is started. It posts to the IPv4-only
//   endpoint first and, only when that fails, once to the dual-stack endpoint; no more retries.
// - Each request belongs to the routine's frame, so a routine abandoned with its host object
//   releases its requests, and a completion arriving afterwards finds nobody to wake.
// - The user id is percent-encoded as one path segment, so no id can reach another path or a
//   query; the log lines show only its first characters.

#include <string>
#include <string_view>

#include "engine/core/Routine.h"

class HalvrenUniqueUserTracking {
public:
    static constexpr std::string_view IPv4Host = "ipv4.users.halvren-tracking.com";
    static constexpr std::string_view DualStackHost = "users.halvren-tracking.com";
    static constexpr std::string_view ProductName = "Brawlmoor";

    static engine::Routine TrackUser(std::string productUserId);

    // "https://<host>/v1/events-tracker/track/product/<product>/user_id/<user>", both segments
    // percent-encoded.
    static std::string TrackingUrl(std::string_view host, std::string_view productUserId);
    // Keeps the unreserved characters, writes every other byte as %XX (a space becomes %20).
    static std::string EncodePathSegment(std::string_view segment);
    // The user id as the log lines show it: its first four characters and "***" for a longer id,
    // "***" alone for a short one.
    static std::string MaskedUserId(std::string_view productUserId);
};
