#pragma once
// Web requests on libcurl's multi interface, moved on by Poll() on the main thread (frame step
// 1), so completions arrive on the main thread like every other callback. TLS peers are
// verified against the system's certificate store.

#include <memory>

#include "engine/core/Platform.h"

namespace engine {

class CurlWebRequests final : public WebRequests {
public:
    CurlWebRequests();
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    void Send(WebRequest request, std::function<void(const WebResponse&)> done) override;
    void Poll() override;
    int pending() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
