// Web requests against a loopback HTTPS server with a certificate made here: the date comes
// through when the certificate is trusted, an untrusted one is refused, and a device without
// network makes no connection at all.
#include "platform/Http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/Device.h"

namespace {

namespace fs = std::filesystem;

// A self-signed certificate for 127.0.0.1 and its key, as PEM files in `dir`.
bool MakeCertificate(const fs::path& dir, std::string& certFile, std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) return false;
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 v3, which the extensions added below require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago, so a small clock difference cannot make it not yet valid, until 30
    // years of 365 days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 365 * 30);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equals subject, which together with signing by its own key makes the certificate
    // self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The requests address the server by IP, and a client matches that against the alternative
    // names, so the common name alone would not do.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // Marked as a CA so that the certificate can act as its own trust anchor when a request names
    // it in caFile.
    X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(cert, basic, -1);
    X509_EXTENSION_free(basic);
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    const bool signedOk = X509_sign(cert, key, EVP_sha256()) > 0;
    certFile = (dir / "server.crt").string();
    keyFile = (dir / "server.key").string();
    FILE* c = std::fopen(certFile.c_str(), "w");
    FILE* k = std::fopen(keyFile.c_str(), "w");
    // The chain stops at the first failure, so neither PEM writer is handed a null FILE. The key
    // is written unencrypted, as no cipher or passphrase is given.
    const bool written = c && k && PEM_write_X509(c, cert) &&
                         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return signedOk && written;
}

// Runs a real HTTPS server on its own thread for each test. SetUp makes the certificate, the
// server, the port and the thread in that order, as each needs the one before. The handler
// captures this, so TearDown has to stop the server and join the thread before the members go
// away.
class LoopbackHttps : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("rivertow-https-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(MakeCertificate(dir, certFile, keyFile));
        server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
        ASSERT_TRUE(server->is_valid());
        server->Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_header("Date", "Tue, 29 Dec 2026 10:00:00 GMT");
            res.set_content("ok", "text/plain");
        });
        // The system picks a free port. Binding here, before the thread starts, makes the number
        // known to Request() without waiting for the thread.
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        worker = std::thread([this] { server->listen_after_bind(); });
        // A connection would wait in the bound socket's backlog, but stopping works only once
        // the loop runs: wait for it.
        while (!server->is_running()) std::this_thread::yield();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    }
    void TearDown() override {
        // stop() ends listen_after_bind(), which lets the join return. The two checks cover a
        // SetUp that failed before the server or the thread existed.
        if (server) server->stop();
        if (worker.joinable()) worker.join();
        // Reachability and the choice of backend are static settings that outlive the fixture, so
        // they are put back for the tests that follow.
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        engine::Http::UseWallClockServer();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // trusted only decides whether the server's own certificate is passed along; address and
    // timeout stay the same, so a different outcome comes from trust alone.
    engine::HttpRequest Request(bool trusted) const {
        engine::HttpRequest r;
        r.url = "https://127.0.0.1:" + std::to_string(port) + "/";
        r.timeoutSeconds = 20;
        if (trusted) r.caFile = certFile;
        return r;
    }

    fs::path dir;
    std::string certFile, keyFile;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread worker;
    int port = 0;
    // Incremented on a server thread and read on the test's thread, hence atomic.
    std::atomic<int> hits{0};
};

TEST_F(LoopbackHttps, TheDateArrivesFromATrustedServer) {
    const engine::HttpResponse r = engine::Http::NetworkGet(Request(true));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("date"), "Tue, 29 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(r.body, "ok");
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(LoopbackHttps, AnUntrustedCertificateIsRefused) {
    // Without the test's certificate among the trusted ones the server cannot be verified.
    const engine::HttpResponse r = engine::Http::NetworkGet(Request(false));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // Zero hits shows that the client gave up during the handshake, before any request reached the
    // handler.
    EXPECT_EQ(hits.load(), 0) << "a request went through to an unverified server";
}

TEST_F(LoopbackHttps, AWorkerThreadAnswersAndTheCallerPolls) {
    engine::Http::UseNetwork();
    auto call = engine::Http::Get(Request(true));
    // The caller is never blocked; it polls, as a routine does once per frame. The bound is
    // far above any real answer time on loopback.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!call->done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(call->done());
    EXPECT_TRUE(call->response().ok) << call->response().error;
    EXPECT_EQ(call->response().header("date"), "Tue, 29 Dec 2026 10:00:00 GMT");
}

TEST_F(LoopbackHttps, ADeviceWithoutNetworkMakesNoConnection) {
    engine::Http::UseNetwork();
    // The request is otherwise a good one, with a running server and a trusted certificate, so the
    // failure can only come from this setting.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const engine::HttpResponse r = engine::Http::GetNow(Request(true));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(hits.load(), 0);
}

TEST(HttpAddresses, OnlyWebAddressesAreAsked) {
    // An empty string, an address without a scheme, two schemes that are not web ones and a scheme
    // without a host.
    for (const char* url : {"", "127.0.0.1/", "ftp://example.org/", "file:///etc/passwd", "https://"}) {
        engine::HttpRequest r;
        r.url = url;
        const engine::HttpResponse res = engine::Http::NetworkGet(r);
        EXPECT_FALSE(res.ok) << url;
        EXPECT_FALSE(res.error.empty()) << url;
    }
}

TEST(HttpDates, TheStandInAnswersTheWallClockInTheHttpForm) {
    EXPECT_EQ(engine::FormatHttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(engine::FormatHttpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
    const engine::HttpResponse r = engine::Http::WallClockServer({});
    EXPECT_TRUE(r.ok);
    // The form has a fixed width, so the length can be checked whatever the current time is: "Sun,
    // 06 Nov 1994 08:49:37 GMT" has 29 characters.
    EXPECT_EQ(r.header("date").size(), 29u);
}

}  // namespace
