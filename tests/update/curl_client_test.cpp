// The libcurl client against a real HTTPS server on 127.0.0.1: bodies as
// bytes, progress, bounds, time-outs, and what it refuses to trust.
#include <gtest/gtest.h>

#include <chrono>

#include "update_test_support.h"

using namespace kestrana;
using namespace kestrana::testing;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps every progress value in the order the client reported it and counts the end notices, so a
// test can check that progress starts at 0, rises, and that each Get ends with exactly one notice.
struct RecordingObserver : HttpObserver {
    void OnProgress(int64_t received) override { progress.push_back(received); }
    void OnTransferEnd() override { ++ends; }
    std::vector<int64_t> progress;
    int ends = 0;
};

// The defaults are 5 s to connect, 5 s to read and a body bound of 1 << 20 = 1048576 bytes. These
// are loose enough that only a test that passes its own values runs into a limit.
HttpRequest Request(std::string path, int connectMs = 5000, int readMs = 5000, size_t max = 1 << 20) {
    return HttpRequest{std::move(path), connectMs, readMs, max};
}

// Uses the steady clock, so the time-out checks measure elapsed time even if the system clock is
// changed.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Members are built in declaration order, so the HTTPS server, holding the shared test PKI's
// server certificate, is listening before the client is made for its base address. Each test gets
// a fresh server, client and observer.
class CurlClient : public ::testing::Test {
protected:
    TestServer server{TestServer::Mode::Https, &TestPki::Get().server};
    std::unique_ptr<CurlHttpClient> client = LoopbackClient(server.Base());
    RecordingObserver observer;
};

}  // namespace

TEST_F(CurlClient, BodyAsBytesWithProgressAndOneTransferEnd) {
    std::string bytes(3000, '\0');
    // The value i * 7 cast to char runs through all 256 byte values, zero included, because 7
    // shares no factor with 256 and 3000 > 256. Comparing the body byte for byte shows it is kept
    // as raw bytes and is neither stopped at a NUL nor re-encoded.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    server.Route("/bin", Reply{200, bytes});
    HttpReply r = client->Get(Request("/bin"), &observer);
    ASSERT_TRUE(r.Ok()) << r.detail;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, bytes);
    EXPECT_EQ(observer.ends, 1);
    ASSERT_FALSE(observer.progress.empty());
    // Progress is counted from 0, before any body byte, and ends at the full 3000, so the observer
    // sees the whole span of the transfer.
    EXPECT_EQ(observer.progress.front(), 0);
    EXPECT_EQ(observer.progress.back(), 3000);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/bin"});
    // AddressOf only joins the server base with a path. It sends nothing, so the request list
    // above stays at one entry.
    EXPECT_EQ(client->AddressOf("/x.php"), server.Base() + "/x.php");
}

TEST_F(CurlClient, ProgressMovesOverABodyInChunks) {
    // The 40000 bytes go out in four pieces of 10000 with 150 ms between them, which is three
    // pauses of about 450 ms in all. This gives the client time to report partial counts.
    server.Route("/big", Reply{200, std::string(40000, 'k'), {}, 10000, 150});
    HttpReply r = client->Get(Request("/big"), &observer);
    ASSERT_TRUE(r.Ok()) << r.detail;
    EXPECT_TRUE(std::is_sorted(observer.progress.begin(), observer.progress.end()));
    std::vector<int64_t> distinct(observer.progress.begin(), observer.progress.end());
    // The client may report the same count more than once, so repeats are dropped before counting
    // the steps.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // 0, then at least three steps on the way, then all of it.
    EXPECT_GE(distinct.size(), 5u);
    EXPECT_EQ(distinct.back(), 40000);
    EXPECT_EQ(observer.ends, 1);
}

TEST_F(CurlClient, StatusBoundsAndCutBodiesAreErrors) {
    server.Route("/limit", Reply{200, std::string(100, 'a')});
    server.Route("/over", Reply{200, std::string(101, 'a')});
    Reply cut{200, std::string(5000, 'c')};
    // The server announces a Content-Length of 5000 but closes after 3000 bytes, so the body
    // arrives short.
    cut.cutAfter = 3000;
    server.Route("/cut", cut);
    server.Route("/err", Reply{500, "error page"});

    // A body of exactly the bound (100 bytes) is accepted, so the bound is inclusive. One byte
    // more fails with TooLarge and yields no body at all.
    EXPECT_TRUE(client->Get(Request("/limit", 5000, 5000, 100), &observer).Ok());
    HttpReply over = client->Get(Request("/over", 5000, 5000, 100), &observer);
    EXPECT_EQ(over.error, HttpError::TooLarge);
    EXPECT_TRUE(over.body.empty());
    EXPECT_EQ(client->Get(Request("/cut"), &observer).error, HttpError::Transfer);
    HttpReply err = client->Get(Request("/err"), &observer);
    // A 500 status is an error in its own right, and the server's error page is not passed on as a
    // body.
    EXPECT_EQ(err.error, HttpError::Status);
    EXPECT_EQ(err.status, 500);
    EXPECT_TRUE(err.body.empty());
    // An unrouted path gets the test server's 404 fallback, which is also a Status error.
    EXPECT_EQ(client->Get(Request("/missing"), &observer).error, HttpError::Status);
    EXPECT_EQ(observer.ends, 5);  // every request ends with the notice, failed or not
}

TEST_F(CurlClient, RedirectsOnlyToHttps) {
    TestServer plain(TestServer::Mode::Http);
    plain.Route("/v", Reply{200, "2099 (ver 9.99)"});
    // A 302 whose Location points to the same HTTPS server is followed, and the final body is the
    // one from /v.
    server.Route("/same", Reply{302, "", {"Location: " + server.Base() + "/v"}});
    server.Route("/v", Reply{200, "2019 (ver 2.01)"});
    server.Route("/plain", Reply{302, "", {"Location: " + plain.Base() + "/v"}});

    HttpReply followed = client->Get(Request("/same"), &observer);
    ASSERT_TRUE(followed.Ok()) << followed.detail;
    EXPECT_EQ(followed.body, "2019 (ver 2.01)");

    HttpReply refused = client->Get(Request("/plain"), &observer);
    EXPECT_EQ(refused.error, HttpError::Refused) << refused.detail;
    EXPECT_TRUE(refused.body.empty());
    // The plain server saw no connection, so the redirect to http was refused before any contact
    // was made.
    EXPECT_EQ(plain.Connections(), 0);
}

TEST(CurlClientTrust, OtherAuthorityWrongHostAndPlainAddressesRefused) {
    TestAuthority stranger("Somebody else");
    // The first certificate names the right address but comes from an authority the client does
    // not trust. The second comes from the trusted authority but names a host that is not
    // 127.0.0.1. Both must fail as Tls.
    Certificate foreign = stranger.Issue("IP:127.0.0.1");
    Certificate wrongHost = TestPki::Get().authority.Issue("DNS:other.invalid");
    for (const Certificate* cert : {&foreign, &wrongHost}) {
        TestServer server(TestServer::Mode::Https, cert);
        server.Route("/v", Reply{200, "2019 (ver 2.01)"});
        HttpReply r = LoopbackClient(server.Base())->Get(Request("/v"), nullptr);
        EXPECT_EQ(r.error, HttpError::Tls) << r.detail;
        EXPECT_TRUE(r.body.empty());
        EXPECT_TRUE(server.Requests().empty());  // the request never went out
    }

    TestServer plain(TestServer::Mode::Http);
    plain.Route("/v", Reply{200, "2019 (ver 2.01)"});
    RecordingObserver observer;
    HttpReply r = LoopbackClient(plain.Base())->Get(Request("/v"), &observer);
    EXPECT_EQ(r.error, HttpError::Refused);
    EXPECT_EQ(observer.ends, 1);
    // No connection at all: the address alone is refused.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(plain.Connections(), 0);
}

TEST(CurlClientTimeouts, DownStalledAndSlowServers) {
    // Nobody listening: at once.
    auto start = Clock::now();
    // ClosedPort gives a loopback port where nothing listens. The connection is refused at once,
    // so the error is Connect, well under a second, and not a time-out.
    HttpReply down = LoopbackClient("https://127.0.0.1:" + std::to_string(ClosedPort()))->Get(Request("/v"), nullptr);
    EXPECT_EQ(down.error, HttpError::Connect) << down.detail;
    EXPECT_LT(SecondsSince(start), 1.0);

    // Takes the connection, never finishes the handshake: the connect time-out.
    {
        TestServer silent(TestServer::Mode::SilentHandshake);
        start = Clock::now();
        // The connect time-out is set to 600 ms. The silent server takes the TCP connection but
        // never completes the TLS handshake, so this time-out ends the attempt, within 2 s.
        HttpReply r = LoopbackClient(silent.Base())->Get(Request("/v", 600, 5000), nullptr);
        EXPECT_EQ(r.error, HttpError::Timeout) << r.detail;
        EXPECT_LT(SecondsSince(start), 2.0);
    }

    TestServer server(TestServer::Mode::Https, &TestPki::Get().server);
    auto client = LoopbackClient(server.Base());
    // Answers nothing after the request: the read time-out.
    Reply stall{200, "OK"};
    // The server holds the reply for 8 s, far past the 700 ms read time-out. The elapsed-time
    // bounds check that the client gave up near 0.7 s and did not wait for the server.
    stall.stallMs = 8000;
    server.Route("/stall", stall);
    start = Clock::now();
    HttpReply stalled = client->Get(Request("/stall", 5000, 700), nullptr);
    EXPECT_EQ(stalled.error, HttpError::Timeout) << stalled.detail;
    EXPECT_GE(SecondsSince(start), 0.7);
    EXPECT_LT(SecondsSince(start), 2.5);

    // Slow but steady: every piece comes within the read time-out, so the
    // whole reply takes longer than it without failing.
    server.Route("/drip", Reply{200, std::string(5, 'd'), {}, 1, 400});
    // The server sends five one-byte pieces 400 ms apart, which is four pauses or about 1.6 s in
    // all. Each gap stays under the 1000 ms read time-out, so the request succeeds even though the
    // whole reply takes longer than that time-out.
    start = Clock::now();
    HttpReply slow = client->Get(Request("/drip", 5000, 1000), nullptr);
    EXPECT_TRUE(slow.Ok()) << slow.detail;
    EXPECT_EQ(slow.body, "ddddd");
    EXPECT_GT(SecondsSince(start), 1.5);
}
