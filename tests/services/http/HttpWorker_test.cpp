// The HTTP worker that every client of the game goes out through, against a plain HTTP server
// on a loopback port of the test's own.
#include "services/http/HttpWorker.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>

#include "engine/headless/HeadlessRunner.h"
#include "tests/services/GameServerHarness.h"

namespace {

using services::http::HttpReply;
using services::http::HttpRequest;
using services::http::HttpWorker;

constexpr size_t kTwoMiB = 2 * 1024 * 1024;

class HttpWorkerTest : public ::testing::Test {
protected:
    HttpWorkerTest() {
        // "/bytes/N": N bytes.
        server.Get(
            R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& reply) {
                reply.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
            });
        port = server.bind_to_any_port("127.0.0.1");
        listening = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~HttpWorkerTest() override {
        server.stop();
        listening.join();
    }

    HttpRequest Request(const std::string& path) const {
        HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port) + path;
        request.timeout = std::chrono::seconds(10);
        return request;
    }

    HttpReply Perform(HttpWorker& worker, HttpRequest request) {
        std::optional<HttpReply> got;
        worker.Submit(std::move(request), [&](HttpReply reply) { got = std::move(reply); });
        EXPECT_TRUE(game_server_testing::Await(runner, [&] { return got.has_value(); }));
        return got.value_or(HttpReply{});
    }

    engine::HeadlessRunner runner;
    httplib::Server server;
    int port = 0;
    std::thread listening;
};

// Each request carries its own cap: the web's small one does not hold back the backend's
// larger replies on another worker, and a reply exactly at the cap is whole.
TEST_F(HttpWorkerTest, EachRequestHasItsOwnReplyCap) {
    struct Case {
        const char* name;
        size_t bytes;
        std::optional<size_t> cap;  // nothing: the default
        bool whole;
    };
    const Case cases[] = {
        {"the default takes more than the web's cap", kTwoMiB, std::nullopt, true},
        {"exactly the cap", 1000, 1000, true},
        {"one byte over", 1001, 1000, false},
        {"well over, in many pieces", kTwoMiB, 1 << 20, false},
    };
    HttpWorker worker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = Request("/bytes/" + std::to_string(c.bytes));
        if (c.cap) {
            request.maxReplyBytes = *c.cap;
        }
        const HttpReply reply = Perform(worker, std::move(request));
        if (c.whole) {
            EXPECT_TRUE(reply.Succeeded()) << reply.error;
            EXPECT_EQ(reply.body.size(), c.bytes);
        } else {
            EXPECT_EQ(reply.outcome, HttpReply::Outcome::Failed);
            EXPECT_EQ(reply.status, 0);
            EXPECT_NE(reply.error.find("larger than " + std::to_string(*c.cap)), std::string::npos)
                << reply.error;
        }
    }
}

}  // namespace
