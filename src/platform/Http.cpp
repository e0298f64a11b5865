/*
 * Answers GET requests through one replaceable transport shared by the whole process. Get and
 * GetNow both copy it under a mutex and pass it to run, which turns the request away when the
 * device has no network. Get wraps the result in a shared HttpCall, filled either before it
 * returns or by a detached thread. Failures come back as text in error, with ok left false.
 */
#include "platform/Http.h"

#include <httplib.h>

#include <cctype>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace engine {

namespace {

struct Transport {
    HttpTransport get = &Http::WallClockServer;
    bool answerAtOnce = true;
};

std::mutex transportMutex;
Transport& transport() {
    static Transport t;
    return t;
}

// Returns a copy, so the mutex is free while a request runs and a later SetTransport leaves that
// request alone.
Transport currentTransport() {
    std::lock_guard<std::mutex> lock(transportMutex);
    return transport();
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

HttpResponse offline() {
    HttpResponse r;
    r.error = "the device has no network";
    return r;
}

HttpResponse run(const HttpTransport& t, const HttpRequest& request) {
    if (Device::internetReachability() == NetworkReachability::NotReachable) return offline();
    // Calling an empty std::function would throw, so an empty transport means the real network.
    return t ? t(request) : Http::NetworkGet(request);
}

}  // namespace

std::string HttpResponse::header(const std::string& lowerCaseName) const {
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

std::shared_ptr<HttpCall> Http::Get(HttpRequest request) {
    auto call = std::make_shared<HttpCall>();
    const Transport t = currentTransport();
    if (t.answerAtOnce) {
        call->response_ = run(t.get, request);
        call->done_.store(true, std::memory_order_release);
        return call;
    }
    // The worker owns copies of all it uses, so a caller that goes away (or a scene change)
    // never leaves it reading freed memory.
    std::thread([call, request = std::move(request), get = t.get] {
        call->response_ = run(get, request);
        // Must come after the write of response_: this release store pairs with the acquire load
        // in done(), so a caller that sees true also sees the whole response.
        call->done_.store(true, std::memory_order_release);
    }).detach();
    return call;
}

HttpResponse Http::GetNow(const HttpRequest& request) {
    return run(currentTransport().get, request);
}

void Http::SetTransport(HttpTransport t, bool answerAtOnce) {
    std::lock_guard<std::mutex> lock(transportMutex);
    transport() = Transport{std::move(t), answerAtOnce};
}

void Http::UseNetwork() {
    SetTransport(&Http::NetworkGet, false);
}

void Http::UseWallClockServer() {
    SetTransport(&Http::WallClockServer, true);
}

HttpResponse Http::NetworkGet(const HttpRequest& request) {
    HttpResponse out;
    // Split "scheme://host[:port]" from the path.
    const std::string& url = request.url;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        out.error = "not an absolute web address";
        return out;
    }
    const std::string scheme = lower(url.substr(0, schemeEnd));
    if (scheme != "https" && scheme != "http") {
        out.error = "only http and https are spoken";
        return out;
    }
    const auto pathStart = url.find('/', schemeEnd + 3);
    const std::string origin = pathStart == std::string::npos ? url : url.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() <= schemeEnd + 3) {
        out.error = "no host in the web address";
        return out;
    }

    httplib::Client client(origin);
    if (!client.is_valid()) {
        out.error = "cannot make a client for " + origin;
        return out;
    }
    // Zero or a negative timeout becomes 10 seconds. Connecting, reading and writing each get the
    // full value, so it does not bound the request as a whole.
    const auto whole = std::chrono::duration<float>(request.timeoutSeconds > 0 ? request.timeoutSeconds : 10);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(whole);
    client.set_connection_timeout(us);
    client.set_read_timeout(us);
    client.set_write_timeout(us);
    // A redirect comes back as the answer itself, with ok true and its 3xx status.
    client.set_follow_location(false);
    if (scheme == "https") {
        client.enable_server_certificate_verification(true);
        if (!request.caFile.empty()) client.set_ca_cert_path(request.caFile.c_str());
    }
    httplib::Result res = client.Get(path.c_str());
    if (!res) {
        out.error = httplib::to_string(res.error());
        if (scheme == "https") {
            const long verify = client.get_openssl_verify_result();
            if (verify != 0)
                out.error += std::string(" (certificate: ") + X509_verify_cert_error_string(verify) + ")";
        }
        return out;
    }
    out.ok = true;
    out.status = res->status;
    // Lower-case names are what HttpResponse::header looks up. emplace keeps the first value it
    // meets, so a header sent twice leaves one entry.
    for (const auto& [name, value] : res->headers) out.headers.emplace(lower(name), value);
    out.body = res->body;
    return out;
}

std::string FormatHttpDate(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[40];
    // For 784111777 the fields are tm_wday 0, tm_mon 10 and tm_year 94, giving "Sun, 06 Nov 1994
    // 08:49:37 GMT". The fixed name tables keep the text independent of the C locale.
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

HttpResponse Http::WallClockServer(const HttpRequest&) {
    HttpResponse r;
    r.ok = true;
    r.status = 200;
    r.headers["date"] = FormatHttpDate(WallClock::UtcNowMicros() / 1'000'000);
    return r;
}

}  // namespace engine
