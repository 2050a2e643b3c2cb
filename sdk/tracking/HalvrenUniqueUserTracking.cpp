/*
 * Reports a user id for a product by an empty HTTPS POST, trying a second host when the first
 * fails. TrackUser is a coroutine: it builds the URL, starts a SendPost, waits on that post's
 * operation and reads the answer left in it. SendPost reports a missing web service the same way
 * as a failed request, so TrackUser has one failure path.
 */
#include "sdk/tracking/HalvrenUniqueUserTracking.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace {

// One POST in flight: its completion and the answer. The sender holds it weakly.
struct PendingPost {
    // Waiters hold this operation; the answer must be stored before it is completed, because the
    // waiting routine reads the answer when it resumes.
    std::shared_ptr<engine::AsyncOperation> op = std::make_shared<engine::AsyncOperation>();
    engine::WebResponse response;

    // All three tests must pass; a 302 with neither error flag set counts as success.
    bool succeeded() const { return !response.isNetworkError && !response.isHttpError && response.responseCode < 400; }
};

std::shared_ptr<PendingPost> SendPost(std::string url) {
    auto post = std::make_shared<PendingPost>();
    engine::WebRequests* web = engine::Platform::webRequests();
    if (!web) {
        post->response.isNetworkError = true;
        post->response.error = "no web requests on this platform";
        // Completed at once, so the caller's wait ends instead of lasting for ever.
        post->op->Complete();
        return post;
    }
    engine::WebRequest request;
    request.method = "POST";
    request.url = std::move(url);
    // An empty form: the form content type and no fields.
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // If the routine is abandoned, its post is freed and lock() gives null, so a late answer is
    // dropped. While the callback runs, alive keeps the post in existence.
    std::weak_ptr<PendingPost> weak = post;
    web->Send(std::move(request), [weak](const engine::WebResponse& response) {
        if (auto alive = weak.lock()) {
            alive->response = response;
            alive->op->Complete();
        }
    });
    return post;
}

}  // namespace

std::string HalvrenUniqueUserTracking::EncodePathSegment(std::string_view segment) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment.size());
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15 for the hex table. A slash becomes
    // "%2F", so an id cannot add a path segment, and each byte of a UTF-8 letter is escaped by
    // itself.
    for (unsigned char c : segment) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string HalvrenUniqueUserTracking::TrackingUrl(std::string_view host, std::string_view productUserId) {
    return "https://" + std::string(host) + "/v1/events-tracker/track/product/" + EncodePathSegment(ProductName) +
           "/user_id/" + EncodePathSegment(productUserId);
}

std::string HalvrenUniqueUserTracking::MaskedUserId(std::string_view productUserId) {
    // Ids of up to eight characters are hidden whole, since four shown would be half or more of
    // them; "abcdefghi" gives "abcd***".
    if (productUserId.size() <= 8) return "***";
    return std::string(productUserId.substr(0, 4)) + "***";
}

// The id is taken by value so that the coroutine keeps its own copy across the waits; a reference
// could outlive the caller's string.
engine::Routine HalvrenUniqueUserTracking::TrackUser(std::string productUserId) {
    const std::string product(ProductName);
    if (productUserId.empty()) {
        engine::Log::Warning("No tracking data sent for product:" + product + ": the user id is empty");
        co_return;
    }
    // Log lines use this masked form, while the URLs carry the full id.
    const std::string user = MaskedUserId(productUserId);

    std::shared_ptr<PendingPost> first = SendPost(TrackingUrl(IPv4Host, productUserId));
    // Awaiters are named locals: a temporary awaiter that owns a shared pointer is destroyed
    // wrongly by GCC 12 when the routine is abandoned while it waits.
    engine::WaitForAsync firstDone{first->op};
    co_await firstDone;
    if (first->succeeded()) {
        engine::Log::Info("successfully send tracking data for user:" + user + " for product:" + product);
        co_return;
    }
    engine::Log::Warning("Failed to send tracking data for user:" + user + " for product:" + product +
                         " over IPV4, will try over IPV6");

    std::shared_ptr<PendingPost> second = SendPost(TrackingUrl(DualStackHost, productUserId));
    engine::WaitForAsync secondDone{second->op};
    co_await secondDone;
    if (second->succeeded()) {
        engine::Log::Info("successfully send tracking data for user:" + user + " for product:" + product +
                          " over IPV6");
    } else {
        engine::Log::Error("Failed to send tracking data for user:" + user + " for product:" + product +
                           " over IPV4 and IPV6");
        engine::Log::Error("HalvrenUniqueUserTracking tracking failed with error:" + second->response.error);
    }
    // The second request goes first, then the first.
    second.reset();
    first.reset();
}
