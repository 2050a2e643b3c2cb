/*
 * Runs HTTP transfers without blocking the caller: a request becomes a curl easy handle attached
 * to one multi handle, and it moves on only while Poll drives that. Send fills a Transfer in the
 * list and gives curl raw pointers into it. Poll gets the same Transfer back through curl's
 * private pointer, builds the response, frees the curl objects and calls the callback last. There
 * is no lock, so Send, Poll and pending belong on one thread.
 */
#include "engine/net/CurlWebRequests.h"

#include <curl/curl.h>

#include <list>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared by all instances, because curl's global setup is per process and not per multi handle.
std::once_flag g_curlInit;

// Curl calls this once per received piece, so the body grows over several calls. Returning any
// count other than size * n would make curl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

}  // namespace

struct CurlWebRequests::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;      // request body, kept alive for the transfer
        std::string response;  // received body
        char error[CURL_ERROR_SIZE] = {};
        std::function<void(const WebResponse&)> done;
    };
    CURLM* multi = nullptr;
    // A list, because curl keeps the addresses of a Transfer and its members; nodes stay put while
    // others are added or erased, where a vector could move them.
    std::list<Transfer> transfers;
};

CurlWebRequests::CurlWebRequests() : _impl(std::make_unique<Impl>()) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _impl->multi = curl_multi_init();
}

CurlWebRequests::~CurlWebRequests() {
    // Each easy handle leaves the multi handle before it is freed, and the multi handle goes last.
    // Callbacks of unfinished transfers are dropped without being called.
    for (auto& t : _impl->transfers) {
        curl_multi_remove_handle(_impl->multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
    }
    curl_multi_cleanup(_impl->multi);
}

void CurlWebRequests::Send(WebRequest request, std::function<void(const WebResponse&)> done) {
    auto& t = _impl->transfers.emplace_back();
    t.done = std::move(done);
    t.body = std::move(request.body);
    t.easy = curl_easy_init();
    if (!t.easy) {
        WebResponse r;
        r.isNetworkError = true;
        r.error = "could not start the request";
        // The callback is moved out first because pop_back destroys t. It then runs inside Send
        // itself, with the failed entry no longer counted by pending.
        auto cb = std::move(t.done);
        _impl->transfers.pop_back();
        if (cb) cb(r);
        return;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, request.timeoutSeconds);
    // Connecting gets at most 10 seconds of the total: a timeout of 30 gives 10, a timeout of 5
    // gives 5.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, std::min(request.timeoutSeconds, 10L));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.response);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    if (request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl keeps this pointer without copying, so it must point into the Transfer and not into
        // request, which ends with Send. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // Setting POSTFIELDS makes curl send a body, so a DELETE without one skips it.
        if (!t.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
        }
    }
    for (const auto& [k, v] : request.headers) {
        // A header name or value with a line break could smuggle another header: refuse it.
        if (k.find_first_of("\r\n:") != std::string::npos || v.find_first_of("\r\n") != std::string::npos) {
            Log::Warning("Web request header dropped: " + k);
            continue;
        }
        t.headers = curl_slist_append(t.headers, (k + ": " + v).c_str());
    }
    // Curl does not copy the list either; it is freed only once the transfer is over.
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_multi_add_handle(_impl->multi, e);
}

void CurlWebRequests::Poll() {
    if (_impl->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(_impl->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_impl->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        Impl::Transfer* t = nullptr;
        curl_easy_getinfo(e, CURLINFO_PRIVATE, &t);
        WebResponse r;
        if (msg->data.result != CURLE_OK) {
            r.isNetworkError = true;
            // Curl's detailed message wins; the generic text for the code fills in when the buffer
            // was left empty.
            r.error = t->error[0] ? t->error : curl_easy_strerror(msg->data.result);
        } else {
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.responseCode);
            // To curl a 404 is a completed transfer, so it lands here as an HTTP error with its
            // body, not as a network error.
            r.isHttpError = r.responseCode >= 400;
            if (r.isHttpError) r.error = "HTTP/1.1 " + std::to_string(r.responseCode);
        }
        r.body = std::move(t->response);
        // Removing the handle invalidates msg, so everything needed from it has been read by now.
        curl_multi_remove_handle(_impl->multi, e);
        curl_easy_cleanup(e);
        curl_slist_free_all(t->headers);
        auto done = std::move(t->done);
        for (auto it = _impl->transfers.begin(); it != _impl->transfers.end(); ++it) {
            if (&*it == t) {
                _impl->transfers.erase(it);
                break;
            }
        }
        // Called after the entry is erased, so the callback can Send again and pending no longer
        // counts this transfer.
        if (done) done(r);
    }
}

int CurlWebRequests::pending() const { return static_cast<int>(_impl->transfers.size()); }

}  // namespace engine
