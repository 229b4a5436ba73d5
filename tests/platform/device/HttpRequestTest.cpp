/*
 * Runs HttpRequest against real servers on the local machine and checks what a finished request
 * holds: status and body after an answer, or status 0, no body and an error text after a failure.
 * The fixture's server listens on its own thread while the test thread polls the requests forward.
 * Its slow page is a handshake over a mutex and a condition variable, so a test knows that a
 * request is in flight without guessing at delays. A separate TLS server, with a certificate made
 * on the spot, checks that certificates are verified.
 */
#include "device/HttpRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "device/DeviceClock.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// Polls the way the frame loop does until the request is done or the deadline passes.
bool PollUntilDone(const HttpRequest& request, std::chrono::seconds deadline = 10s) {
    // The deadline runs on the steady clock, so the wait ends even while the device clock is
    // stopped.
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        HttpRequest::Poll();
        std::this_thread::sleep_for(2ms);
    }
    return request.IsDone();
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, which makes the system pick a free one; getsockname then reads
    // it back. The socket is closed without ever listening, so a connection to that port finds
    // nobody.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Serves fixed pages from a background thread. Each test gets its own server and flags, so a slow
// request in one test leaves no trace in the next.
class HttpRequestTest : public testing::Test {
protected:
    void SetUp() override {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("https://store.example/dizor", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/ok");
        });
        // Answers only once the test ends.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(slowMutex);
            // Tells the test that the request has arrived, then sleeps until TearDown sets
            // released. Waiting gives up the mutex, which lets WaitUntilSlowIsAsked take it and
            // see the flag.
            slowAsked = true;
            slowWake.notify_all();
            slowWake.wait(lock, [this] { return released; });
            response.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(10'000, 'b'), "text/plain");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            // A chunked answer does not announce its length, so the size cap can only be applied
            // to the bytes as they arrive. Ten pieces of 1,000 bytes make the same 10,000 as /big.
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string piece(1'000, 'c');
                for (int i = 0; i < 10; ++i)
                    sink.write(piece.data(), piece.size());
                sink.done();
                return true;
            });
        });
        // One request per connection, so that stopping the server does not wait for idle ones.
        server.set_keep_alive_max_count(1);
        // Binding before the thread starts means the port number is known by the time SetUp
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
    }

    void TearDown() override {
        {
            // Set under the mutex, so the handler cannot miss the change between testing the flag
            // and going to sleep.
            const std::lock_guard lock(slowMutex);
            released = true;
        }
        // A handler still blocked in /slow has to be let go first, or joining the server's thread
        // would wait for it for ever.
        slowWake.notify_all();
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Polls until the slow answer's handler holds the request (false if the request failed first).
    bool WaitUntilSlowIsAsked(const HttpRequest& request) {
        std::unique_lock lock(slowMutex);
        while (!slowAsked && !request.IsDone()) {
            // The mutex is released while polling so that the handler can take it and set
            // slowAsked; keeping it would hold up the very change this loop waits for.
            lock.unlock();
            HttpRequest::Poll();
            std::this_thread::yield();
            lock.lock();
        }
        return slowAsked;
    }

    httplib::Server server;
    std::thread thread;
    // Guards slowAsked and released, which the test thread and the server's handler share.
    std::mutex slowMutex;
    std::condition_variable slowWake;
    bool slowAsked = false;
    bool released = false;
    int port = 0;
};

TEST_F(HttpRequestTest, AnswersComeBackWithStatusAndBody) {
    // All three requests exist before the first wait. Poll names no request, so waiting for one
    // may already finish the others.
    HttpRequest ok(Url("/ok"));
    HttpRequest missing(Url("/missing"));
    HttpRequest moved(Url("/moved"));
    EXPECT_FALSE(ok.IsDone());
    ASSERT_TRUE(PollUntilDone(ok));
    ASSERT_TRUE(PollUntilDone(missing));
    ASSERT_TRUE(PollUntilDone(moved));

    EXPECT_EQ(ok.Status(), 200);
    EXPECT_EQ(ok.Body(), "https://store.example/dizor");
    EXPECT_EQ(ok.Error(), "");
    EXPECT_EQ(missing.Status(), 404);
    EXPECT_EQ(missing.Body(), "no such page");
    EXPECT_EQ(missing.Error(), "");
    // The redirect is followed: the request reports the target's status and body, not those of the
    // redirect itself.
    EXPECT_EQ(moved.Status(), 200);
    EXPECT_EQ(moved.Body(), "https://store.example/dizor");
}

TEST_F(HttpRequestTest, FailuresGiveAnErrorAndNoAnswer) {
    struct Case {
        std::string url;
        HttpRequest::Limits limits;
        std::string errorPart;
    };
    // The cap of 9,999 is one byte less than the big pages send. "rotocol" matches whether the
    // message writes the word with a capital or a small p.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", {}, "connect"},
        {Url("/big"), {1000ms, 5000ms, 9'999}, "larger than 9999 bytes"},
        {Url("/big-chunked"), {1000ms, 5000ms, 9'999}, "larger than 9999 bytes"},
        {"file:///etc/hostname", {}, "rotocol"},
        {"not an address", {}, ""},
    };
    for (const Case& failing : cases) {
        HttpRequest request(failing.url, failing.limits);
        ASSERT_TRUE(PollUntilDone(request)) << failing.url;
        // This holds for the oversized pages too: although the server answered, the request gives
        // no status and none of the bytes that came in before the cap was passed.
        EXPECT_EQ(request.Status(), 0) << failing.url;
        EXPECT_EQ(request.Body(), "") << failing.url;
        EXPECT_FALSE(request.Error().empty()) << failing.url;
        EXPECT_NE(request.Error().find(failing.errorPart), std::string::npos)
            << failing.url << ": " << request.Error();
    }
}

// The time-out is counted on the device clock, held still here, so the request is late exactly
// when the clock says so, not when a slow machine gets round to it.
TEST_F(HttpRequestTest, AnAnswerLaterThanTheTotalTimeOutIsATimeout) {
    DeviceClock::Stop();
    HttpRequest request(Url("/slow"), {1000ms, 300ms, 1 << 20});
    // The request must have reached the server before the clock moves, so that the time-out
    // strikes a running request. EXPECT rather than ASSERT, because returning here would leave the
    // clock stopped.
    EXPECT_TRUE(WaitUntilSlowIsAsked(request)) << request.Error();
    // At 299 of the 300 ms the request still runs; one millisecond more reaches the limit, and
    // reaching it already counts as late.
    DeviceClock::Advance(299ms);
    HttpRequest::Poll();
    EXPECT_FALSE(request.IsDone());
    DeviceClock::Advance(1ms);
    HttpRequest::Poll();
    // Started again before the ASSERT below, which may leave the test early.
    DeviceClock::Start();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Status(), 0);
    EXPECT_EQ(request.Body(), "");
    EXPECT_NE(request.Error().find("Timeout"), std::string::npos) << request.Error();
}

TEST_F(HttpRequestTest, BodyExactlyAtTheCapIsAccepted) {
    // With the 9,999 cap among the failures this shows the limit is inclusive: 10,000 bytes pass
    // under a cap of 10,000, whether the length is announced or the body comes in chunks.
    for (const char* path : {"/big", "/big-chunked"}) {
        HttpRequest request(Url(path), {1000ms, 5000ms, 10'000});
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_EQ(request.Error(), "") << path;
        EXPECT_EQ(request.Body().size(), 10'000u) << path;
    }
}

TEST_F(HttpRequestTest, DroppingARunningRequestCancelsItSafely) {
    {
        HttpRequest abandoned(Url("/slow"));
        // Once the slow handler holds the request, the closing brace destroys it in mid-flight,
        // with the server's answer still outstanding.
        ASSERT_TRUE(WaitUntilSlowIsAsked(abandoned)) << abandoned.Error();
    }
    { HttpRequest neverPolled(Url("/ok")); }
    auto moved = std::make_unique<HttpRequest>(Url("/ok"));
    HttpRequest kept = std::move(*moved);
    // The old object goes while its request now belongs to kept; its destruction must not cancel
    // what was moved out of it.
    moved.reset();
    ASSERT_TRUE(PollUntilDone(kept));
    EXPECT_EQ(kept.Status(), 200);
}

}  // namespace

namespace {

// A certificate for 127.0.0.1 that no authority signed.
void WriteSelfSignedCertificate(const std::filesystem::path& certificateFile,
                                const std::filesystem::path& keyFile) {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    // Valid from now for 3,600 seconds, so expiry cannot be the reason for a refusal within the
    // test.
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Subject and issuer are the same name, and the key that signs is the one being certified,
    // which is what makes the certificate self-signed.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    FILE* out = std::fopen(certificateFile.c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

TEST(HttpRequestTls, AnUntrustedCertificateIsRefused) {
    TempFolder folder;
    WriteSelfSignedCertificate(folder / "cert.pem", folder / "key.pem");
    // Both files must be written by now, because the server loads them as it is built; is_valid
    // tells whether that worked.
    httplib::SSLServer server((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    // The server itself is fine: a client that skips verification gets the page.
    httplib::SSLClient unverified("127.0.0.1", port);
    unverified.enable_server_certificate_verification(false);
    const auto answer = unverified.Get("/ok");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "secret");

    // Same server and same page, but with verification left on. Since the client above got the
    // page, a failure that names the certificate comes from the check and not from a broken
    // server.
    HttpRequest request("https://127.0.0.1:" + std::to_string(port) + "/ok");
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Status(), 0);
    EXPECT_EQ(request.Body(), "");
    EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();

    server.stop();
    thread.join();
}

}  // namespace
