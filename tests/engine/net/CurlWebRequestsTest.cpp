// Web requests against a tiny HTTP server on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/CurlWebRequests.h"

namespace {

// Answers each connection with the given status; remembers the last request it read.
class LoopbackServer {
public:
    // Binds to port 0 on loopback, so the kernel picks a free port and test runs don't fight over
    // a fixed one. The socket already listens when the thread starts, so a client may connect as
    // soon as the constructor returns.
    explicit LoopbackServer(int status) : _status(status) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // The address still holds port 0 here; getsockname overwrites it with the port the kernel
        // really chose.
        socklen_t len = sizeof a;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
        ::listen(_fd, 4);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The flag is set before the socket goes down, so Serve sees it if it is between two
        // connections. If it is blocked in accept, the shutdown makes that call fail on Linux and
        // Serve returns; without one of the two the join would hang.
        _stop = true;
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        _thread.join();
    }
    int port() const { return _port; }
    // Written by the server thread before it sends its reply, with no lock. Read it only after
    // Await has returned with that reply.
    std::string lastRequest;

private:
    // Runs on the server thread and handles one connection at a time, from reading the request to
    // closing the socket.
    void Serve() {
        while (!_stop) {
            int c = ::accept(_fd, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[4096];
            // Read the head, then as much body as Content-Length says.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            size_t cl = req.find("Content-Length: ");
            // 16 is the length of "Content-Length: ", and stoul stops at the carriage return after
            // the digits. A request without the header counts as having no body.
            size_t want = cl == std::string::npos ? 0 : std::stoul(req.substr(cl + 16));
            // Part of the body may have arrived with the head, so the loop compares the total size
            // with head plus body, not just the bytes read from here on.
            size_t head = req.find("\r\n\r\n") + 4;
            while (req.size() < head + want) {
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            lastRequest = req;
            std::string body = "{\"ok\":true}";
            // Content-Length is computed from the body, 11 bytes here, so the client knows where
            // the reply ends.
            std::string resp = "HTTP/1.1 " + std::to_string(_status) + " X\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            [[maybe_unused]] ssize_t w = ::write(c, resp.data(), resp.size());
            ::close(c);
        }
    }
    int _fd, _port, _status;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// Drives the request to its end by polling. The callback writes to plain locals, so it has to run
// on this thread, from within Send or Poll.
engine::WebResponse Await(engine::CurlWebRequests& web, engine::WebRequest req) {
    engine::WebResponse got;
    bool done = false;
    web.Send(std::move(req), [&](const engine::WebResponse& r) {
        got = r;
        done = true;
    });
    // After ten seconds the loop gives up; the expectation below then fails and the caller gets a
    // default response instead of a hanging test.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until) {
        web.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done);
    return got;
}

TEST(CurlWebRequestsTest, PostDeliversBodyAndHeadersAndReportsStatus) {
    engine::CurlWebRequests web;
    {
        LoopbackServer ok(200);
        engine::WebRequest req;
        req.url = "http://127.0.0.1:" + std::to_string(ok.port()) + "/v1/track";
        req.body = "{\"a\":1}";
        // Sent as it stands, the second name would break the line and put a header of its own,
        // "Injected", into the request. The search further down proves that nothing of it reached
        // the server.
        req.headers = {{"Content-Type", "application/json"}, {"Bad\r\nInjected", "x"}};
        auto r = Await(web, req);
        EXPECT_EQ(r.responseCode, 200);
        EXPECT_FALSE(r.isNetworkError);
        EXPECT_FALSE(r.isHttpError);
        EXPECT_EQ(r.body, "{\"ok\":true}");
        EXPECT_NE(ok.lastRequest.find("POST /v1/track"), std::string::npos);
        EXPECT_NE(ok.lastRequest.find("Content-Type: application/json"), std::string::npos);
        EXPECT_EQ(ok.lastRequest.find("Injected"), std::string::npos);
        EXPECT_NE(ok.lastRequest.find("{\"a\":1}"), std::string::npos);
    }
    {
        // An answer with status 500 is an HTTP error but not a network error, because the exchange
        // itself worked.
        LoopbackServer bad(500);
        engine::WebRequest req;
        req.url = "http://127.0.0.1:" + std::to_string(bad.port()) + "/";
        auto r = Await(web, req);
        EXPECT_TRUE(r.isHttpError);
        EXPECT_FALSE(r.isNetworkError);
        EXPECT_EQ(r.responseCode, 500);
    }
    EXPECT_EQ(web.pending(), 0);
}

TEST(CurlWebRequestsTest, RefusedConnectionAndOtherSchemesAreNetworkErrors) {
    engine::CurlWebRequests web;
    int port;
    {
        // A server that has come and gone leaves a port number nobody listens on, so connecting to
        // it is refused.
        LoopbackServer gone(200);
        port = gone.port();
    }
    // The file URL names a file that exists on Linux, so the empty body below shows that nothing
    // was read from it.
    for (std::string url : {"http://127.0.0.1:" + std::to_string(port) + "/", std::string("file:///etc/passwd")}) {
        engine::WebRequest req;
        req.url = url;
        auto r = Await(web, req);
        EXPECT_TRUE(r.isNetworkError) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

}  // namespace
