/*
 * Runs the user tracking routine on a host component and checks the pings it sends and the lines
 * it logs. The routine posts to the IPv4 host first and turns to the dual-stack host if that
 * fails. Answers come from the fake web requests a frame or more later, so a test starts the
 * routine, steps the world and then reads the sent requests and the captured log. Other tests
 * cover a host destroyed in mid-request, the escaping of the user id and an empty id.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/tracking/HalvrenUniqueUserTracking.h"
#include "tests/support/TestDoubles.h"

namespace {

using engine::LogLevel;
using engine::WebResponse;
using Lines = std::vector<std::pair<LogLevel, std::string>>;

// It has no behaviour of its own; coroutines need a component to run on, and they end with it.
struct Host : engine::Component {};

class UniqueUserTrackingTest : public testsupport::WorldFixture {
protected:
    UniqueUserTrackingTest() {
        web = std::make_shared<testsupport::FakeWebRequests>();
        engine::Platform::SetWebRequests(web);
        host = &engine::GameObject::Create("Preboot").AddComponent<Host>();
    }
    // The routine's own lines (the world logs nothing else here).
    Lines lines() const {
        Lines out;
        for (const auto& e : log.Entries()) out.emplace_back(e.level, e.text);
        return out;
    }

    static constexpr const char* kUser = "5f3a9c21-device";
    std::shared_ptr<testsupport::FakeWebRequests> web;
    Host* host = nullptr;
    engine::LogCapture log;
};

// The sample id holds just letters, digits and a hyphen, so it appears in the path unescaped.
const std::string kPath = "/v1/events-tracker/track/product/Brawlmoor/user_id/5f3a9c21-device";
const std::string kV4 = "https://" + std::string(HalvrenUniqueUserTracking::IPv4Host) + kPath;
const std::string kDual = "https://" + std::string(HalvrenUniqueUserTracking::DualStackHost) + kPath;

TEST_F(UniqueUserTrackingTest, TheDualStackEndpointIsTriedOnceOnlyWhenTheFirstPingFails) {
    // The failures differ in kind: a 500 was answered by a server and sets the second flag, while
    // an unresolved host has status 0 and sets the first.
    const WebResponse ok{200, false, false, "", ""};
    const WebResponse serverError{500, false, true, "HTTP/1.1 500 Internal Server Error", ""};
    const WebResponse unreachable{0, true, false, "Could not resolve host", ""};
    struct Case {
        const char* what;
        std::vector<WebResponse> answers;
        std::vector<std::string> urls;
        Lines expected;
    };
    // Log lines show the first four characters of the id and mask the rest, so "5f3a9c21-device"
    // becomes "5f3a***".
    const std::string user = "5f3a***";
    // Answers are used up in order, one per ping. When both fail, the closing error line carries
    // the second ping's message, not the first one's.
    const Case cases[] = {
        {"first succeeds", {ok}, {kV4}, {{LogLevel::Info, "successfully send tracking data for user:" + user + " for product:Brawlmoor"}}},
        {"500, then success",
         {serverError, ok},
         {kV4, kDual},
         {{LogLevel::Warning,
           "Failed to send tracking data for user:" + user + " for product:Brawlmoor over IPV4, will try over IPV6"},
          {LogLevel::Info, "successfully send tracking data for user:" + user + " for product:Brawlmoor over IPV6"}}},
        {"both fail",
         {serverError, unreachable},
         {kV4, kDual},
         {{LogLevel::Warning,
           "Failed to send tracking data for user:" + user + " for product:Brawlmoor over IPV4, will try over IPV6"},
          {LogLevel::Error, "Failed to send tracking data for user:" + user + " for product:Brawlmoor over IPV4 and IPV6"},
          {LogLevel::Error, "HalvrenUniqueUserTracking tracking failed with error:Could not resolve host"}}},
    };
    for (const Case& c : cases) {
        // All cases share one world and host, so requests, answers and log lines of the previous
        // case must go first.
        web->sent.clear();
        web->responses = c.answers;
        log.Clear();
        engine::Routine routine = HalvrenUniqueUserTracking::TrackUser(kUser);
        EXPECT_TRUE(web->sent.empty()) << c.what << ": nothing goes out before the routine starts";
        host->StartCoroutine(std::move(routine));
        Step(10);
        std::vector<std::string> urls;
        for (const auto& request : web->sent) {
            urls.push_back(request.url);
            EXPECT_EQ(request.method, "POST");
            EXPECT_TRUE(request.body.empty());
        }
        EXPECT_EQ(urls, c.urls) << c.what;
        EXPECT_EQ(lines(), c.expected) << c.what;
    }
}

TEST_F(UniqueUserTrackingTest, AnAbandonedRoutineReleasesItsRequestAndALateAnswerWakesNothing) {
    // Starting the routine runs it up to its first wait, so the request is already out before a
    // frame is stepped.
    host->StartCoroutine(HalvrenUniqueUserTracking::TrackUser(kUser));
    ASSERT_EQ(web->sent.size(), 1u);
    // The answer is held back until the host is gone.
    auto late = std::move(web->inFlight);
    // A moved-from vector has no guaranteed content. Clearing it makes sure that the next poll
    // finds nothing to answer.
    web->inFlight.clear();
    engine::Destroy(&host->gameObject());
    Step(2);
    // A 500 is chosen because a live routine would react to it with a warning and a second ping.
    // One request and an empty log therefore show that it was not resumed.
    late.at(0)(WebResponse{500, false, true, "down", ""});
    Step(5);
    EXPECT_EQ(web->sent.size(), 1u);
    EXPECT_TRUE(lines().empty());
}

TEST_F(UniqueUserTrackingTest, TheUserIdStaysOnePathSegmentAndAnEmptyIdSendsNothing) {
    // The slash becomes %2F, so the id cannot add path segments, and the encoded ? and # cannot
    // start a query or fragment. Dots stay as they are.
    EXPECT_EQ(HalvrenUniqueUserTracking::TrackingUrl("h", "a b/../c?x=1#f"),
              "https://h/v1/events-tracker/track/product/Brawlmoor/user_id/a%20b%2F..%2Fc%3Fx%3D1%23f");
    EXPECT_EQ(HalvrenUniqueUserTracking::EncodePathSegment("Kart Battle"), "Kart%20Battle");

    host->StartCoroutine(HalvrenUniqueUserTracking::TrackUser(""));
    Step(3);
    EXPECT_TRUE(web->sent.empty());
    EXPECT_EQ(lines(), (Lines{{LogLevel::Warning, "No tracking data sent for product:Brawlmoor: the user id is empty"}}));
}

}  // namespace
