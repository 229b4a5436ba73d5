/*
 * Runs HTTP GETs on the shared multi handle without blocking. Starting a request configures an
 * easy handle, adds it to the multi handle and lists it in Running(); Poll moves the transfers on,
 * closes those that curl reports as finished and then fails those past their deadline. Finish and
 * Fail are the two ways to the end, and both take the request off the multi handle and the list
 * through Detach. The list and the handles have no lock, so everything must stay on one thread.
 */
#include "device/HttpRequest.h"

#include <curl/curl.h>

#include <vector>

#include "device/DeviceClock.h"
#include "device/HttpClient.h"

namespace {

CURLM* Multi() {
    return static_cast<CURLM*>(HttpClient::Get().multi());
}

long Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<long>(duration.count());
}

}  // namespace

struct HttpRequest::Impl {
    // Every request queued and not yet finished, for the time-outs Poll looks at.
    static std::vector<Impl*>& Running() {
        // Plain pointers that own nothing. They stay valid when an HttpRequest is moved, since the
        // Impl sits on the heap and only its unique_ptr changes hands.
        static std::vector<Impl*> running;
        return running;
    }

    CURL* easy = nullptr;
    // The whole exchange is timed on DeviceClock rather than by curl, so a test can decide when
    // the time is up.
    DeviceClock::Clock::time_point deadline;
    std::chrono::milliseconds totalTimeout{};
    bool done = false;
    int status = 0;
    std::string body;
    std::string error;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Impl() { Detach(); }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Impl*>(user);
        const std::size_t length = size * count;
        // Tested before appending, so the body never outgrows the limit: with a limit of 10 and 8
        // bytes held, a piece of 3 is refused and a piece of 2 accepted.
        if (self.body.size() + length > self.maxBodyBytes) {
            self.bodyTooLarge = true;
            return 0;  // anything short of `length` makes curl stop with a write error
        }
        self.body.append(data, length);
        return length;
    }

    void Configure(const std::string& url, const Limits& limits) {
        maxBodyBytes = limits.maxBodyBytes;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Lets Poll find the Impl again from the easy handle in a curl message.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeout));
        // Stops early when the size is known beforehand; Write catches the answers whose size is
        // not.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Dizor");
    }

    void Start(const std::string& url, const Limits& limits) {
        CURLM* multi = Multi();
        easy = multi ? curl_easy_init() : nullptr;
        // A request that cannot start is done at once with an error and never enters Running().
        if (!easy) {
            Fail("the HTTP client could not start");
            return;
        }
        Configure(url, limits);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            Fail("the HTTP client could not queue the request");
            return;
        }
        totalTimeout = limits.totalTimeout;
        deadline = DeviceClock::Now() + limits.totalTimeout;
        Running().push_back(this);
    }

    void FailIfLate(DeviceClock::Clock::time_point now) {
        if (now < deadline) return;
        Fail("Timeout: no answer within " + std::to_string(totalTimeout.count()) + " ms");
    }

    void Fail(std::string reason) {
        Detach();
        body.clear();
        status = 0;
        error = std::move(reason);
        done = true;
    }

    std::string Describe(CURLcode result) const {
        if (bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED)
            return "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
        std::string text = curl_easy_strerror(result);
        if (errorBuffer[0]) text += std::string(": ") + errorBuffer;
        return text;
    }

    void Finish(CURLcode result) {
        if (result != CURLE_OK) {
            Fail(Describe(result));
            return;
        }
        long code = 0;
        // Must be read before Detach frees the handle. A 404 also ends up here, as an answer and
        // not an error.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        status = static_cast<int>(code);
        done = true;
        Detach();
    }

    void Detach() {
        // Makes a second call harmless, as when the destructor follows Finish.
        if (!easy) return;
        std::erase(Running(), this);
        curl_multi_remove_handle(Multi(), easy);
        curl_easy_cleanup(easy);
        easy = nullptr;
    }
};

HttpRequest::HttpRequest(const std::string& url) : HttpRequest(url, Limits{}) {}

HttpRequest::HttpRequest(const std::string& url, const Limits& limits) : impl(std::make_unique<Impl>()) {
    impl->Start(url, limits);
}

HttpRequest::~HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;

void HttpRequest::Poll() {
    CURLM* multi = Multi();
    if (!multi) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Impl* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Detaching the handle ends the life of the message, so the result is passed by value
        // beforehand.
        if (request) request->Finish(message->data.result);
    }
    const auto now = DeviceClock::Now();
    // Goes over a copy, because a late request erases itself from Running(). Coming after the
    // finished ones, it lets an answer that arrived in this Poll win over a deadline that has
    // passed.
    for (Impl* request : std::vector<Impl*>(Impl::Running())) request->FailIfLate(now);
}

std::size_t HttpRequest::InFlight() {
    return Impl::Running().size();
}

bool HttpRequest::IsDone() const {
    return impl->done;
}
int HttpRequest::Status() const {
    return impl->status;
}
const std::string& HttpRequest::Body() const {
    return impl->body;
}
const std::string& HttpRequest::Error() const {
    return impl->error;
}
