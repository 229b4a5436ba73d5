#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

// The cross-promotion service on 127.0.0.1, with one fixed answer, given `delay` after the
// question as a far or busy server would.
class PromoService {
public:
    PromoService(int status, std::string body, std::chrono::milliseconds delay = {}) {
        server.Get(".*", [status, body, delay](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(delay);
            res.status = status;
            res.set_content(body, "text/plain");
        });
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~PromoService() {
        server.stop();
        thread.join();
    }
    PromoService(const PromoService&) = delete;
    PromoService& operator=(const PromoService&) = delete;
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// A service that takes the connection and never says a word.
class SilentService {
public:
    SilentService() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(at);
        ok = bind(fd, reinterpret_cast<sockaddr*>(&at), size) == 0 && listen(fd, 4) == 0 &&
             getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0;
        port = ntohs(at.sin_port);
    }
    ~SilentService() { close(fd); }
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;
    // Whether the socket listens; a test asserts it before it asks.
    bool Listening() const { return ok; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    int fd = -1;
    int port = 0;
    bool ok = false;
};
