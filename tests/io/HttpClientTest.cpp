/*
 * Runs HttpClient against a real HTTP server on the loopback address, so statuses, size limits,
 * timeouts and aborts come from actual transfers. The fixture registers its routes and starts the
 * server before each test; a test then sends a request, lets WaitDone block until it ends, and
 * checks the final status and body. Stalling routes wait on the server's gate, which a test opens
 * itself or leaves to the server's destructor. The last two tests stand outside the fixture
 * because they end the server or the client partway through.
 */
#include "platform/io/HttpClient.h"

#include "io/HttpClientTestServer.h"

#include <gtest/gtest.h>

namespace Brindle::Platform {
namespace {

using Testing::LoopbackHttpServer;
using Testing::WaitReal;

// A wait that runs out is only a non-fatal failure: the status is still polled and returned, so
// the caller's checks then run on an unfinished request.
HttpStatus WaitDone(const std::shared_ptr<HttpRequest>& request) {
    EXPECT_TRUE(WaitReal([&] { return request->IsDone(); }, "the transfer's end"));
    return request->Poll();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Joins what arrived with bars, so a missing header or body shows up as an empty field: a
        // GET without a body gives "GET|t1|".
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("X-Tag") + "|" + req.body, "text/plain");
        };
        server.server().Get("/echo", echo);
        server.server().Post("/echo", echo);
        server.server().Put("/echo", echo);
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // The wait's result is ignored, so the late answer goes out whether the gate was opened or
        // its time bound ran out.
        server.server().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server.gate().Wait();
            res.set_content("late", "text/plain");
        });
        // Sends the error status at once and holds the body back until the gate opens.
        server.server().Get("/slow-error", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                server.gate().Wait();
                sink.done();
                return true;
            });
        });
        server.server().Get("/thousand", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'x'), "text/plain");
        });
        // Sends 4 parts of 250 bytes, the same 1000 bytes as the route above, but chunked and so
        // without a Content-Length. The client can learn the size only by counting what arrives.
        server.server().Get("/thousand-unsized", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string part(250, 'x');
                for (int i = 0; i < 4; ++i) sink.write(part.data(), part.size());
                sink.done();
                return true;
            });
        });
        // Starts last, so every route is in place before the server's thread begins to serve.
        server.Start();
    }

    // Declared before the client and so destroyed after it: running transfers end first, then the
    // server opens its gate and joins its thread.
    LoopbackHttpServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, EachMethodSendsItsBodyAndHeadersAndReadsTheAnswer) {
    struct Case {
        HttpMethod method;
        const char* expected;
    };
    // All three requests are given the same body, but the GET row expects an empty last field: the
    // client must leave the body out of a GET.
    for (const Case& c : {Case{HttpMethod::Get, "GET|t1|"}, Case{HttpMethod::Post, "POST|t1|{\"a\":1}"},
                          Case{HttpMethod::Put, "PUT|t1|{\"a\":1}"}}) {
        auto request = client.Send({c.method, server.Url("/echo"), "{\"a\":1}", {"X-Tag: t1"}, 5.0});
        const HttpStatus status = WaitDone(request);
        EXPECT_EQ(status.responseCode, 200) << c.expected;
        EXPECT_FALSE(status.isNetworkError || status.isHttpError) << c.expected;
        EXPECT_EQ(status.error, "");
        EXPECT_EQ(request->Body(), c.expected);
    }
}

// The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999. Going over counts
// as a network error, and the part already received must not be left in Body().
TEST_F(HttpClientTest, BodiesOverTheLimitEndAsAnErrorWithNoBody) {
    for (const char* path : {"/thousand", "/thousand-unsized"}) {
        SCOPED_TRACE(path);
        HttpRequestOptions options;
        options.url = server.Url(path);
        options.maxBodyBytes = 1000;
        auto fits = client.Send(options);
        EXPECT_EQ(WaitDone(fits).error, "");
        EXPECT_EQ(fits->Body().size(), 1000u);
        options.maxBodyBytes = 999;
        auto over = client.Send(options);
        const HttpStatus status = WaitDone(over);
        EXPECT_TRUE(status.isNetworkError);
        EXPECT_EQ(status.error, "Response body larger than 999 bytes");
        EXPECT_EQ(over->Body(), "");
    }
}

TEST_F(HttpClientTest, ErrorStatusIsAnHttpErrorWithItsCode) {
    auto request = client.Get(server.Url("/missing"), 5.0);
    const HttpStatus status = WaitDone(request);
    EXPECT_EQ(status.responseCode, 404);
    EXPECT_TRUE(status.isHttpError);
    EXPECT_FALSE(status.isNetworkError);
    EXPECT_EQ(status.error, "HTTP 404");
}

TEST_F(HttpClientTest, ErrorStatusShowsWhileTheBodyIsStillPending) {
    auto request = client.Get(server.Url("/slow-error"), 10.0);
    ASSERT_TRUE(WaitReal([&] { return request->Poll().isHttpError; }, "the error status"));
    const HttpStatus pending = request->Poll();
    EXPECT_FALSE(pending.done);
    EXPECT_EQ(pending.responseCode, 500);
    // The body ends only once the gate opens, so this has to come before WaitDone; otherwise the
    // request would sit until its own timeout.
    server.gate().Open();
    EXPECT_TRUE(WaitDone(request).isHttpError);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    auto request = client.Get(server.Url("/stall"), 0.3);
    const HttpStatus status = WaitDone(request);
    EXPECT_TRUE(status.isNetworkError);
    EXPECT_EQ(status.error, "Request timeout");
    // No status line ever arrived, so the code stays 0.
    EXPECT_EQ(status.responseCode, 0);
}

TEST_F(HttpClientTest, AbortEndsAStalledTransfer) {
    auto request = client.Get(server.Url("/stall"), 30.0);
    // The request's own limit is 30 seconds away, so a prompt end can only come from the abort.
    // The wording of the error is left open; it just has to be there.
    request->Abort();
    const HttpStatus status = WaitDone(request);
    EXPECT_TRUE(status.isNetworkError);
    EXPECT_FALSE(status.error.empty());
}

TEST(HttpClient, RefusedConnectionIsANetworkError) {
    int port = 0;
    {
        // Binds a port to learn a free number, then closes the server at the end of the block.
        // Nothing listens there any more, so the connection is refused rather than left hanging.
        LoopbackHttpServer closed;
        port = closed.Start();
    }
    HttpClient client;
    auto request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/", 5.0);
    const HttpStatus status = WaitDone(request);
    EXPECT_TRUE(status.isNetworkError);
    EXPECT_FALSE(status.isHttpError);
    EXPECT_FALSE(status.error.empty());
}

TEST(HttpClient, DroppingTheClientEndsRunningRequests) {
    // Declared outside the client's block, so the server is still up and stalling when the client
    // goes; the end of the request cannot come from a closed connection.
    LoopbackHttpServer server;
    server.server().Get("/stall", [&](const httplib::Request&, httplib::Response&) { server.gate().Wait(); });
    server.Start();
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client;
        request = client.Get(server.Url("/stall"), 30.0);
    }
    // Checked without waiting: the client's destructor must have finished the request before it
    // returns, and the handle kept here must stay usable afterwards.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Poll().isNetworkError);
}

} // namespace
} // namespace Brindle::Platform
