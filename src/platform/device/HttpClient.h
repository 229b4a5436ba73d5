#pragma once

// libcurl for the whole process: its global set-up and the one multi handle that every
// HttpRequest runs on. Its owner (the program's Services) keeps it until every request is gone.
class HttpClient {
public:
    // The installed client.
    static HttpClient& Get();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The multi handle (a CURLM*); null when libcurl could not start.
    void* multi() const { return handle; }

private:
    void* handle = nullptr;
};
