/*
 * Parses argument lists into settings and a database name, and checks the defaults, a full set of
 * options and the refusals, which come back as an empty optional with a message in error.
 */
#include <gtest/gtest.h>

#include "server/ServerOptions.h"

namespace server {
namespace {

TEST(ServerOptions, ListensOnLoopbackUnlessAnAddressIsGiven) {
    std::string error;
    const auto defaults = ParseServerOptions({}, error);
    ASSERT_TRUE(defaults.has_value()) << error;
    EXPECT_EQ(defaults->settings.address, "127.0.0.1");
    EXPECT_EQ(defaults->settings.port, ServerSettings::kDefaultPort);
    // An empty db means that no database was named.
    EXPECT_TRUE(defaults->db.empty());

    // Port 0 is a valid choice here.
    const auto given =
        ParseServerOptions({"--address", "0.0.0.0", "--port", "0", "--threads", "64", "--db",
                            "postgresql://127.0.0.1/quillmere", "--latest-version", "1.2.0"},
                           error);
    ASSERT_TRUE(given.has_value()) << error;
    EXPECT_EQ(given->settings.address, "0.0.0.0");
    EXPECT_EQ(given->settings.port, 0);
    EXPECT_EQ(given->settings.threads, 64);
    EXPECT_EQ(given->db, "postgresql://127.0.0.1/quillmere");
    EXPECT_EQ(given->settings.latestVersion, "1.2.0");
}

TEST(ServerOptions, RefusesWhatItDoesNotKnow) {
    // In order: a port above 65535, a number with text after it, no threads at all, an option
    // without its value, an unknown option, and a bare word.
    const std::vector<std::string> bad[] = {
        {"--port", "70000"}, {"--port", "80x"},  {"--threads", "0"},
        {"--port"},          {"--verbose", "1"}, {"serve"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so a message must come from this very call.
        std::string error;
        EXPECT_FALSE(ParseServerOptions(args, error).has_value()) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace server
