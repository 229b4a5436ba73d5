#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// One HTTP GET, run by libcurl without blocking: the constructor queues it, the frame loop
// moves every request along with HttpRequest::Poll() once per frame, and a frame routine
// waits with `co_await Done(request)`, which asks IsDone().
//
// Only http and https addresses are fetched, TLS certificates and host names are verified,
// up to five redirects are followed. All of it (construction, Poll, the getters, destruction)
// belongs to the frame-loop thread. Destroying a request that is still running cancels it;
// a request that was moved from may only be assigned to or destroyed.
class HttpRequest {
public:
    struct Limits {
        std::chrono::milliseconds connectTimeout{10'000};
        // The whole exchange, connecting included, on DeviceClock; checked by Poll.
        std::chrono::milliseconds totalTimeout{30'000};
        // A longer body fails the request with an error.
        std::size_t maxBodyBytes = 1 << 20;
    };

    explicit HttpRequest(const std::string& url);
    HttpRequest(const std::string& url, const Limits& limits);
    ~HttpRequest();
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Advances every running request and completes the finished ones.
    static void Poll();
    // How many requests are queued and not yet done.
    static std::size_t InFlight();

    // True once the request has an answer or an error; it then never changes again.
    bool IsDone() const;
    // The HTTP status of the answer (any status counts as an answer); 0 while running and
    // whenever Error() is set.
    int Status() const;
    // The answer's body; empty while running and on error.
    const std::string& Body() const;
    // Why no answer came (refused, time-out, TLS, body too large, bad address); empty otherwise.
    const std::string& Error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
