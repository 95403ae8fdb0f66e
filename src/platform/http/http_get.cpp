/*
 * Makes one blocking GET through the libcurl opened at run time and turns the outcome into an
 * HttpResponse. While easyPerform runs, libcurl calls onBody and onProgress, which share a
 * Transfer on httpGet's stack: it gathers the body and carries the size limit and the cancel flag.
 * A response leaves with either an error or a status and body.
 */
#include "platform/http/http_get.h"

#include <memory>

#include "platform/http/curl_library.h"

namespace engine {
namespace {

// Carries the library because the cleanup function is a pointer found in it at run time.
struct EasyDeleter {
    const CurlLibrary* curl;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    bool tooBig = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // A body of exactly maxBody passes: with a limit of 65536 and 65000 bytes held, 536 more fit
    // and 537 abort.
    if (transfer.body.size() + bytes > transfer.maxBody) {
        transfer.tooBig = true;
        return 0;  // anything short of `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which httpGet reports
    // as cancelled. The flag is read without a null check, so it must be set before the transfer
    // starts.
    return static_cast<Transfer*>(context)->cancel->load() ? 1 : 0;
}

}  // namespace

HttpResponse httpGet(const std::string& address, const HttpLimits& limits,
                     const std::atomic<bool>& cancel, const char* library) {
    HttpResponse response;
    const CurlLibrary& curl = curlLibrary(library);
    if (!curl.usable()) {
        response.error = "the HTTP library " + curl.library.error();
        return response;
    }
    EasyHandle handle(curl.easyInit(), EasyDeleter{&curl});
    if (!handle) {
        response.error = "could not create a transfer";
        return response;
    }
    Transfer transfer;
    transfer.maxBody = limits.maxBodyBytes;
    transfer.cancel = &cancel;
    // Zeroed so that an empty text means libcurl gave no details and the general message for the
    // code is used.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = handle.get();
    curl.easySetopt(h, CURLOPT_URL, address.c_str());
    curl.easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.easySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl.easySetopt(h, CURLOPT_NOSIGNAL, 1L);
    // Requests to this machine go direct even when the environment names a proxy.
    curl.easySetopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl.easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl.easySetopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.transferTimeout.count()));
    // Stops a body whose announced length is too large; onBody catches those that announce none.
    curl.easySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl.easySetopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl.easySetopt(h, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and without them the cancel flag would go unread.
    curl.easySetopt(h, CURLOPT_NOPROGRESS, 0L);
    curl.easySetopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl.easySetopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl.easySetopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl.easySetopt(h, CURLOPT_USERAGENT, "Lovelines");

    const CURLcode result = curl.easyPerform(h);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.cancelled = true;
        response.error = "cancelled";
    } else if (transfer.tooBig || result == CURLE_FILESIZE_EXCEEDED) {
        // An abort from onBody arrives as a general write error, so tooBig is what names the real
        // cause.
        response.error = "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl.easyStrerror(result);
    }
    if (!response.error.empty()) return response;

    // An HTTP error status such as 404 is still a complete response: error stays empty and the
    // caller judges the status.
    curl.easyGetinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    curl_off_t retryAfter = 0;
    if (curl.easyGetinfo(h, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
        response.retryAfter = std::chrono::seconds(retryAfter);
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace engine
