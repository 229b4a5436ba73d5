/*
 * Starts libcurl and owns its multi handle, which must be freed before the global clean-up.
 */
#include "device/HttpClient.h"

#include <curl/curl.h>

#include "scene/Installed.h"

HttpClient& HttpClient::Get() {
    return Installed<HttpClient>::OrLasting();
}

HttpClient::HttpClient() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) handle = curl_multi_init();
}

HttpClient::~HttpClient() {
    if (!handle) return;
    curl_multi_cleanup(static_cast<CURLM*>(handle));
    curl_global_cleanup();
}
