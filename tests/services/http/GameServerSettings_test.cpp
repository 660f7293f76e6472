#include "services/http/GameServerSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/BuildSettings.h"
#include "engine/headless/ScopedEnv.h"
#include "engine/headless/TempDataFolder.h"
#include "services/ServiceHub.h"
#include "services/backend/HttpBackend.h"
#include "services/backend/UnreachableBackend.h"
#include "services/social/ServerSocialNetwork.h"
#include "services/social/UnreachableSocialNetwork.h"
#include "tests/support/LoggedLines.h"

namespace {

using services::http::GameServerSettings;

TEST(GameServerSettingsTest, OnlyAnHttpAddressOfAHostIsUsable) {
    struct Case {
        const char* url;
        std::optional<std::string> usable;
    };
    const Case cases[] = {
        {"http://127.0.0.1:47110", "http://127.0.0.1:47110"},
        {"https://play.example/", "https://play.example"},
        {"http://host/base//", "http://host/base"},
        {"ftp://host", std::nullopt},
        {"127.0.0.1:47110", std::nullopt},
        {"http://", std::nullopt},
        {"http://user:secret@host", std::nullopt},
        {"http://host?x=1", std::nullopt},
        {"http://host/#top", std::nullopt},
        {"http://host/a b", std::nullopt},
        {"http://host\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameServerSettings::UsableUrl(c.url), c.usable) << c.url;
    }
}

// The environment's address takes the build's place; set but empty it means no server, and
// the hub's local clients are then the unreachable ones.
TEST(GameServerSettingsTest, TheEnvironmentChoosesTheServerOfTheLocalClients) {
    const engine::TempDataFolder folder;
    const testing_support::LoggedLines log;
    {
        const engine::ScopedEnv env("QUILLMERE_SERVER_URL", "http://127.0.0.1:5/");
        EXPECT_EQ(GameServerSettings::FromBuild().url, "http://127.0.0.1:5");
        services::ServiceHub::SetBackend(nullptr);
        services::ServiceHub::SetSocial(nullptr);
        EXPECT_NE(dynamic_cast<services::backend::HttpBackend*>(&services::ServiceHub::Backend()),
                  nullptr);
        EXPECT_NE(
            dynamic_cast<services::social::ServerSocialNetwork*>(&services::ServiceHub::Social()),
            nullptr);
    }
    {
        const engine::ScopedEnv env("QUILLMERE_SERVER_URL", "");
        EXPECT_EQ(GameServerSettings::FromBuild().url, "");
        services::ServiceHub::SetBackend(nullptr);
        services::ServiceHub::SetSocial(nullptr);
        EXPECT_NE(
            dynamic_cast<services::backend::UnreachableBackend*>(&services::ServiceHub::Backend()),
            nullptr);
        EXPECT_NE(dynamic_cast<services::social::UnreachableSocialNetwork*>(
                      &services::ServiceHub::Social()),
                  nullptr);
    }
    {
        const engine::ScopedEnv env("QUILLMERE_SERVER_URL", "gopher://x");
        EXPECT_EQ(GameServerSettings::FromBuild().url, "");
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
    {
        const engine::ScopedEnv env("QUILLMERE_SERVER_URL", std::nullopt);
        const GameServerSettings built = GameServerSettings::FromBuild();
        EXPECT_EQ(built.url,
                  GameServerSettings::UsableUrl(QUILLMERE_SETTING_SERVER_URL).value_or(""));
        EXPECT_GT(built.callTimeout.count(), 0);
    }
    services::ServiceHub::SetBackend(nullptr);
    services::ServiceHub::SetSocial(nullptr);
}

}  // namespace
