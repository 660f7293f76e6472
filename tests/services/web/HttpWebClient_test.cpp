// The web client against a real HTTP server on a loopback port of the test's own.
#include "services/web/HttpWebClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/headless/HeadlessRunner.h"

namespace {

using services::web::HttpWebClient;
using services::web::WebResponse;

// A loopback port that was free a moment ago: bound by a socket of our own, which is closed.
int PortNobodyListensOn() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then tells which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    const bool bound =
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(socket);
    // The port comes back in network byte order and is converted for use in an address. Port 9 is
    // the fallback if no port could be bound.
    return bound ? ntohs(address.sin_port) : 9;
}

// Runs a real server on its own thread while the test steps frames on the main one. The mutex
// guards the query and the release flag, which both threads use.
class HttpWebClientTest : public ::testing::Test {
protected:
    HttpWebClientTest() {
        server.Get("/appVersionCheck/quillmere_android_google.txt",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       std::lock_guard lock(mutex);
                       query = request.get_param_value("p");
                       response.set_content("1.2.0\n", "text/plain");
                   });
        server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            // One byte more than the client accepts, the smallest body that must fail.
            response.set_content(std::string(HttpWebClient::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            // Keeps the request open until a test or the destructor sets the flag. The condition
            // is checked under the lock, so a release that came earlier is noticed too.
            released.wait(lock, [this] { return release; });
            response.set_content("late", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/appVersionCheck/quillmere_android_google.txt");
        });
        // Binding comes before the thread starts, so the port is already known when a test builds
        // its first address.
        port = server.bind_to_any_port("127.0.0.1");
        listening = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server is really running, so that no test sends a request, or reaches
        // the destructor's stop, too early.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~HttpWebClientTest() override {
        {
            std::lock_guard lock(mutex);
            // Must come before stopping the server: a handler still waiting in the held route
            // would keep its thread busy, and the join below would not return.
            release = true;
        }
        released.notify_all();
        server.stop();
        listening.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Steps frames until the reply has come to the main thread (a real server answers in real
    // time, so the frames wait a little each).
    WebResponse GetAndWait(HttpWebClient& client, const std::string& url,
                           std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::optional<WebResponse> reply;
        client.Get(url, limit, [&](WebResponse response) { reply = std::move(response); });
        // Longer than the default request limit of 10 seconds, so a slow request normally ends
        // through the client's own limit and its error, not through this loop.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!reply && std::chrono::steady_clock::now() < giveUp) {
            // The reply is handed over during a frame, so sleeping alone would never bring it.
            runner.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(reply.has_value()) << url;
        return reply.value_or(WebResponse{});
    }

    engine::HeadlessRunner runner;
    httplib::Server server;
    int port = 0;
    std::thread listening;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string query;
};

TEST_F(HttpWebClientTest, ABodyComesWithItsQueryAndOnTheMainThread) {
    HttpWebClient client;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> calledOn;
    std::optional<WebResponse> reply;
    client.Get(Url("/appVersionCheck/quillmere_android_google.txt?p=4711"),
               std::chrono::seconds(10), [&](WebResponse response) {
                   // Recorded inside the callback, to be compared with the thread that made the
                   // request.
                   calledOn = std::this_thread::get_id();
                   reply = std::move(response);
               });
    EXPECT_FALSE(reply) << "never within the call";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!reply && std::chrono::steady_clock::now() < giveUp) {
        runner.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok) << reply->error;
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "1.2.0\n");
    EXPECT_EQ(calledOn, mainThread);
    // The handler wrote the query on a server thread, so it is read under the same mutex.
    std::lock_guard lock(mutex);
    EXPECT_EQ(query, "4711");
}

// Everything that is not a 2xx reply with its whole body fails, with a reason.
TEST_F(HttpWebClientTest, EveryOtherEndFailsWithItsReason) {
    HttpWebClient client;
    struct Case {
        const char* name;
        std::string url;
        // The status expected in the reply: the server's own code when a complete answer came, and
        // 0 when the request ended without a usable one.
        long status;
    };
    const int freePort = PortNobodyListensOn();
    // The redirect keeps its own 302, although its target would have answered 200. The body over
    // the limit gives 0, since the reply was not taken whole.
    const Case cases[] = {
        {"not found", Url("/nothing"), 404},
        {"a redirect is not followed", Url("/moved"), 302},
        {"too large", Url("/large"), 0},
        {"nobody listens", "http://127.0.0.1:" + std::to_string(freePort) + "/x", 0},
        {"not a web address", "file:///etc/hostname", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WebResponse reply = GetAndWait(client, c.url);
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_FALSE(reply.error.empty());
    }
}

// A server that does not answer within the time limit fails the request; the next one goes out.
TEST_F(HttpWebClientTest, TheTimeLimitEndsARequestThatGetsNoReply) {
    HttpWebClient client;
    // The limit of 200 milliseconds ends the request on the client's side; the handler on the
    // server is still waiting.
    const WebResponse held = GetAndWait(client, Url("/held"), std::chrono::milliseconds(200));
    EXPECT_FALSE(held.ok);
    EXPECT_EQ(held.status, 0);
    EXPECT_FALSE(held.error.empty());
    {
        std::lock_guard lock(mutex);
        // Frees the handler left over from the first request before the same client asks again.
        release = true;
    }
    released.notify_all();
    EXPECT_TRUE(GetAndWait(client, Url("/appVersionCheck/quillmere_android_google.txt")).ok);
}

// A client that goes while its request waits for the server ends it at once and calls nobody.
TEST_F(HttpWebClientTest, AClientThatGoesAbortsItsRequestAndCallsNobody) {
    bool called = false;
    {
        HttpWebClient client;
        // The limit of 60 seconds is far longer than the test should take, so it is the client's
        // destruction that ends the request and not the time limit.
        client.Get(Url("/held"), std::chrono::seconds(60), [&](WebResponse) { called = true; });
        // Gives the request time to reach the server, so that the client is destroyed while
        // waiting for a reply and not before sending.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Runs a few frames after the client has gone, so a callback still queued for the main thread
    // would show itself here.
    runner.Step(3);
    EXPECT_FALSE(called);
}

}  // namespace
