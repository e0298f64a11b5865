#pragma once
// Web requests. A request runs on a worker thread and never blocks the frame: the caller
// keeps the returned call and polls it (a routine waits with `co_await WaitUntil(...)`).
//
// Services: the real network (cpp-httplib over OpenSSL; HTTPS verifies the server's
// certificate against the system's store, or against `caFile` when one is given), which the
// windowed game turns on, or a stand-in transport. The default stand-in answers from the wall
// clock at once, so headless runs, tests and CI machines never reach the network and stay
// deterministic. While the device reports no network, every request fails at once without a
// connection attempt.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;  // "https://host[:port][/path]" or "http://..."
    float timeoutSeconds = 10;
    std::string caFile;  // PEM file of trusted certificates (empty: the system's store)
};

struct HttpResponse {
    bool ok = false;  // an answer arrived (any status)
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string error;  // why there is no answer

    // The header's value, empty when it is absent.
    std::string header(const std::string& lowerCaseName) const;
};

using HttpTransport = std::function<HttpResponse(const HttpRequest&)>;

// One request in flight, shared by the caller and the worker.
class HttpCall {
  public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Valid once done().
    const HttpResponse& response() const { return response_; }

  private:
    friend struct Http;
    std::atomic<bool> done_{false};
    HttpResponse response_;
};

struct Http {
    // Starts a GET with the current transport.
    static std::shared_ptr<HttpCall> Get(HttpRequest request);
    // The same, answered before it returns (tools and tests; never from a frame).
    static HttpResponse GetNow(const HttpRequest& request);

    // Replaces the transport. `answerAtOnce` answers each request inside Get on the caller's
    // thread (for stand-ins that do not wait); otherwise a worker thread runs it.
    static void SetTransport(HttpTransport transport, bool answerAtOnce = false);
    // The real network, on worker threads.
    static void UseNetwork();
    // The default: WallClockServer, answered at once.
    static void UseWallClockServer();
    // The real network, whatever the transport is.
    static HttpResponse NetworkGet(const HttpRequest& request);
    // A stand-in that answers every request with status 200 and a "date" header of the wall
    // clock's time (the HTTP date form), as a web server would.
    static HttpResponse WallClockServer(const HttpRequest& request);
};

// The HTTP date form, "Sun, 06 Nov 1994 08:49:37 GMT", of seconds since the Unix epoch.
std::string FormatHttpDate(std::int64_t unixSeconds);

}  // namespace engine
